// templategen FOLDER: writes every export template into FOLDER.
#include "TemplateInfo.h"
#include "TemplateWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// Exits with 2 on wrong usage, 1 when the folder or a template cannot be written, and 0 once all
// are done.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: templategen FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "templategen: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const TemplateInfo& info : AllTemplates()) {
        const std::string problem = WriteTemplate(info, folder);
        if (!problem.empty()) {
            std::fprintf(stderr, "templategen: %s\n", problem.c_str());
            // Stops at the first failure; templates written before it stay in the folder.
            return 1;
        }
    }
    return 0;
}
