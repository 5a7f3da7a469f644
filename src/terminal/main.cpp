// Entry point of the roulette player station. It grows into the full station;
// for now it starts what the framework has.
#include <cstdio>

int main()
{
    std::printf("roulette station: framework only\n");
    return 0;
}
