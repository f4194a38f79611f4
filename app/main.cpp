#include <cstdio>

int main() {
    std::puts("skyramp: the engine is being assembled; nothing to run yet");
    return 0;
}
