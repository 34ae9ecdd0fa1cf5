// Writes the largest host data file the layout allows, for the scripts that time and
// measure the programs on it.
//
//   tpconf_make_largest_file OUT.TPD
#include "LargestHostData.h"

#include <cstdio>
#include <fstream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.TPD\n", argv[0]);
        return 2;
    }
    const std::string& image = tpconf::bench::LargestImage();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
        std::perror(argv[1]);
        return 2;
    }
    return 0;
}
