// Draws every bitmap of the editor into the resource pack that the plug-in embeds.

#include <cstdio>
#include <cstdlib>

#include "platform/file.h"
#include "skin.h"

int main(int argc, char** argv) {
    using namespace tessavilan;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ARTWORK_FOLDER PACK\n", argv[0]);
        return EXIT_FAILURE;
    }

    // Each Add function puts its pictures into this one object, so all of them have to run before
    // BuildPack.
    CSkin skin(argv[1]);
    AddButtons(skin);
    AddKnobsAndFaders(skin);
    AddLampsAndMeters(skin);
    AddSelectors(skin);
    AddKeys(skin);
    AddBitmapFonts(skin);
    AddSeatingPictures(skin);
    AddBackgrounds(skin);

    // Nothing is written until the whole skin is drawn; a failed write is reported with the pack's
    // path.
    if (const FileError error = WriteFileSafely(argv[2], skin.BuildPack()); error != FileError::None) {
        FailSkin(std::string(argv[2]) + ": " + DescribeFileError(error));
    }
    return EXIT_SUCCESS;
}
