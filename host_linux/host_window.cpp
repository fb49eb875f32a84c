#include "host_window.h"
namespace brevola::host {
int runHost(int, char**) { return 0; }
}
