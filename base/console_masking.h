#pragma once
// Every line the program prints goes through the secret masking (redactSecrets): a Qt message
// handler that masks each message, whoever wrote it (our own lines, the platform's, Qt's),
// before the handler below it prints it. The program's entry points install it first thing.

namespace brevola {

// Puts the masking handler over the one installed now. Installing it again while it is the
// current handler changes nothing.
void installConsoleMasking();

}  // namespace brevola
