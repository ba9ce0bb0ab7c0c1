// A fuzz target as a plain program: replays the files and directories
// given (replay.h).
#include "replay.h"

int main(int argc, char **argv)
{
    return replay_paths(argv + 1, argc - 1) ? 0 : 1;
}
