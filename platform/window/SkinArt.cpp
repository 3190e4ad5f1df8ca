// Reading the skin's three PNG files from the data folder.
#include "platform/window/SkinArt.h"

#include "platform/window/PngFile.h"
#include "platform/window/SkinLayout.h"

namespace window {

bool loadSkinArt(const std::string& folder, SkinArt* art, std::string* error)
{
    struct Part {
        const char* file;
        ArgbPicture* picture;
    };
    for (const Part& part : {Part{SKIN_BODY_FILE, &art->body}, Part{SKIN_LIT_FILE, &art->lit},
                             Part{SKIN_LEGENDS_FILE, &art->legends}}) {
        const std::string path = folder + "/" + part.file;
        if (folder.empty() || !readPngArgb(path, part.picture)) {
            *error = "cannot read the phone's picture " + (folder.empty() ? std::string(part.file) : path);
            return false;
        }
        if (part.picture->width != SKIN_WIDTH || part.picture->height != SKIN_HEIGHT) {
            *error = path + " is not " + std::to_string(SKIN_WIDTH) + " x " + std::to_string(SKIN_HEIGHT) + " pixels";
            return false;
        }
    }
    return true;
}

}  // namespace window
