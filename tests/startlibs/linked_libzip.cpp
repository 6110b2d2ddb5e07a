// A program linked to libzip, which the programs open at first use: the start check
// must name it.
#include <zip.h>

int main() { return zip_libzip_version()[0] == '\0'; }
