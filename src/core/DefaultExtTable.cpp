/*
 * Lists default extensions with their binary flag: 0 for text, markup and script names, 1 for
 * archives and media.
 */
#include "DefaultExtTable.h"

namespace tpconf {

const std::array<DefaultExt, 21> DefaultExtTable = {{
    {"txt", 0}, {"doc", 0}, {"htm", 0},  {"html", 0}, {"pl", 0},  {"cgi", 0},  {"lzh", 1},
    {"zip", 1}, {"jpg", 1}, {"jpeg", 1}, {"gif", 1},  {"tif", 1}, {"tiff", 1}, {"bmp", 1},
    {"png", 1}, {"mpg", 1}, {"mp3", 1},  {"mid", 1},  {"wav", 1}, {"aif", 1},  {"aiff", 1},
}};

} // namespace tpconf
