// main.cpp -- process entry
#include "shell/game_main.h"

int main(int argc, char** argv)
{
    game_main(argc, argv);
    return 0;
}
