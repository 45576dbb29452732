#include "tools/assetgen/contact_sheet.h"

#include "tools/assetgen/image.h"

namespace assetgen {

bool WriteContactSheet(const Fonts&, const std::filesystem::path& assetDir,
                       const std::filesystem::path& file) {
    Image sheet(2400, 1200);
    {
        Canvas cr(sheet);
        cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
        cairo_paint(cr);
        const char* names[] = {"1_orange", "2_lemon",  "3_plum",       "4_banana",
                               "5_cherry", "6_grapes", "7_watermelon", "8_bar",
                               "9_seven",  "10_strawberry", "11_bell"};
        int i = 0;
        for (const char* n : names) {
            Image s = Image::Load(assetDir / "Images/Symbols" / (std::string(n) + ".png"));
            Paint(cr, s, 10 + (i % 10) * 230, 10 + (i / 10) * 230);
            ++i;
        }
    }
    return sheet.SavePng(file);
}

}  // namespace assetgen
