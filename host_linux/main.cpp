#include "host_window.h"
int main(int argc, char** argv) { return brevola::host::runHost(argc, argv); }
