#include <cstdio>

int main() {
    std::fputs("tpd: not built yet\n", stderr);
    return 2;
}
