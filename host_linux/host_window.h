#pragma once
namespace brevola::host {
int runHost(int argc, char** argv);
}
