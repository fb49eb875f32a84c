/*
 * Passes the command line to runHost and returns its status as the exit code.
 */
#include "host_program.h"

int main(int argc, char** argv) {
    return brevola::host::runHost(argc, argv);
}
