/*
 * Builds one large PNG that shows the generated pictures for checking by eye. It reads finished
 * files from the asset folder, so the jobs must have been written before. Four mock game screens
 * are composed at full size and shrunk onto the sheet, followed by rows of symbols, animation
 * frames, cards, lines and buttons. A running y places each row below the last, and almost
 * everything passes through Library::Get and Place.
 */
#include "tools/assetgen/contact_sheet.h"

#include <string>
#include <vector>

#include "cards/card_vocabulary.h"
#include "tools/assetgen/image.h"
#include "tools/assetgen/shapes.h"
#include "tools/assetgen/ui_panels.h"

namespace assetgen {
namespace {

constexpr int kSheetWidth = 2400;
const char* const kSymbols[] = {"1_orange", "2_lemon",       "3_plum",       "4_banana",
                                "5_cherry", "6_grapes",      "7_watermelon", "8_bar",
                                "9_seven",  "10_strawberry", "11_bell"};

// Reads pictures from the asset folder; a missing one shows as a magenta box.
class Library {
public:
    explicit Library(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // `resource` is a path below the asset folder without its extension. Nothing is cached, so
    // asking twice loads the file twice. An image that comes back empty is replaced by a 64 x 64
    // box, so a gap in the assets shows on the sheet and does not stop it.
    Image Get(const std::string& resource) const {
        Image image = Image::Load(dir_ / (resource + ".png"));
        if (!image.Empty()) return image;
        Image missing(64, 64);
        Canvas cr(missing);
        cairo_set_source_rgb(cr, 1, 0, 1);
        cairo_paint(cr);
        return missing;
    }

private:
    std::filesystem::path dir_;
};

void Place(cairo_t* cr, const Image& image, double x, double y, double scale = 1) {
    SavedState keep(cr);
    // Moving before scaling keeps x and y in the caller's units; the other way round they would be
    // scaled as well.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image.Surface(), 0, 0);
    // The filter belongs to the source pattern, which the line above has just replaced, so it must
    // be set after it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
}

void PlaceCentred(cairo_t* cr, const Image& image, double cx, double cy, double scale = 1) {
    // Uses the scaled size: an image 200 wide at 1.05 starts 105 to the left of cx.
    Place(cr, image, cx - image.Width() * scale / 2, cy - image.Height() * scale / 2, scale);
}

void Caption(cairo_t* cr, const Fonts& fonts, const std::string& text, double x, double y) {
    TextStyle style;
    style.face = Face::Sans;
    style.size = 22;
    style.fill = Hex(0xE8E4F0);
    DrawText(cr, fonts, style, text, x, y, Align::Left);
}

// The slot screen as the game might lay it out, with two paylines lit.
Image SlotScreen(const Library& lib) {
    Image screen(1920, 1080);
    Canvas cr(screen);
    Place(cr, lib.Get("Images/Backgrounds/slot"), 0, 0);
    const double cx = 960, cy = 585;
    // Indexed by column, then row. The numbers are those in the symbol names and start at 1, hence
    // the - 1 below: 9 picks "9_seven".
    const int grid[5][3] = {{9, 5, 2}, {1, 9, 7}, {4, 3, 9}, {6, 11, 8}, {10, 2, 1}};
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 3; ++r) {
            PlaceCentred(cr, lib.Get(std::string("Images/Symbols/") + kSymbols[grid[c][r] - 1]),
                         cx + (c - 2) * 270, cy + (r - 1) * 250);
        }
    }
    // Placed after the symbols so that the frame and then the two lines lie over them.
    PlaceCentred(cr, lib.Get("Images/UI/reel_frame"), cx, cy);
    PlaceCentred(cr, lib.Get("Images/Lines/line_3"), cx, cy);
    PlaceCentred(cr, lib.Get("Images/Lines/line_0"), cx, cy);
    Place(cr, lib.Get("Images/UI/top_bar"), 0, 0);
    PlaceCentred(cr, lib.Get("Images/UI/label_box"), 330, 52, 0.9);
    PlaceCentred(cr, lib.Get("Images/UI/label_box"), 1590, 52, 0.9);
    PlaceCentred(cr, lib.Get(ExperienceFramePath(31)), 960, 52);
    PlaceCentred(cr, lib.Get("Images/UI/button_menu"), 80, 52, 0.7);
    PlaceCentred(cr, lib.Get("Images/UI/button_spin"), 1800, 900, 0.8);
    PlaceCentred(cr, lib.Get("Images/UI/button_bet_up"), 1800, 700, 0.8);
    PlaceCentred(cr, lib.Get("Images/UI/button_bet_down"), 1800, 600, 0.8);
    PlaceCentred(cr, lib.Get("Images/UI/gamble_on"), 120, 900, 0.8);
    return screen;
}

Image MenuScreen(const Library& lib) {
    Image screen(1920, 1080);
    Canvas cr(screen);
    Place(cr, lib.Get("Images/Backgrounds/menu"), 0, 0);
    Place(cr, lib.Get("Images/UI/top_bar"), 0, 0);
    PlaceCentred(cr, lib.Get("Images/UI/game_poker"), 420, 600, 0.8);
    PlaceCentred(cr, lib.Get("Images/UI/game_lotto"), 1500, 600, 0.8);
    PlaceCentred(cr, lib.Get("Images/UI/game_slot"), 960, 580, 1.1);
    PlaceCentred(cr, lib.Get("Images/UI/arrow_left"), 110, 600);
    PlaceCentred(cr, lib.Get("Images/UI/arrow_right"), 1810, 600);
    PlaceCentred(cr, lib.Get("Images/UI/sound_on"), 1700, 52, 0.8);
    PlaceCentred(cr, lib.Get("Images/UI/button_info"), 1800, 52, 0.8);
    PlaceCentred(cr, lib.Get("Images/UI/button_store"), 1600, 52, 0.8);
    PlaceCentred(cr, lib.Get("Images/UI/label_box"), 300, 52, 0.9);
    return screen;
}

Image PokerScreen(const Library& lib) {
    Image screen(1920, 1080);
    Canvas cr(screen);
    Place(cr, lib.Get("Images/Backgrounds/poker"), 0, 0);
    Place(cr, lib.Get("Images/UI/top_bar"), 0, 0);
    const char* hand[5] = {"ace_of_spades", "king_of_hearts", "queen_of_diamonds", "jack_of_clubs",
                           "10_of_spades"};
    for (int i = 0; i < 5; ++i) {
        // Centres run from 480 to 1440. A card 200 wide is drawn 210 wide, which leaves 30 between
        // neighbours.
        PlaceCentred(cr, lib.Get(std::string("Images/Cards/") + hand[i]), 960 + (i - 2) * 240, 520,
                     1.05);
    }
    PlaceCentred(cr, lib.Get("Images/Cards/back"), 240, 520, 1.05);
    PlaceCentred(cr, lib.Get("Images/UI/button_deal"), 800, 880);
    PlaceCentred(cr, lib.Get("Images/UI/button_draw"), 1120, 880);
    PlaceCentred(cr, lib.Get("Images/UI/popup"), 1560, 870, 0.45);
    PlaceCentred(cr, lib.Get("Images/UI/button_red"), 1460, 880, 0.8);
    PlaceCentred(cr, lib.Get("Images/UI/button_black"), 1670, 880, 0.8);
    return screen;
}

Image LottoScreen(const Library& lib) {
    Image screen(1920, 1080);
    Canvas cr(screen);
    Place(cr, lib.Get("Images/Backgrounds/lotto"), 0, 0);
    Place(cr, lib.Get("Images/UI/top_bar"), 0, 0);
    PlaceCentred(cr, lib.Get("Images/UI/panel"), 860, 600, 1.15);
    for (int i = 0; i < 48; ++i) {
        // Eight columns by six rows. i / 8 is an integer division and gives the row before 2.5 is
        // taken off, so ball 1 is centred at (468, 320) and ball 48 at (1252, 880).
        PlaceCentred(cr, lib.Get("Images/Lotto/ball_" + std::to_string(i + 1)),
                     860 + (i % 8 - 3.5) * 112, 600 + (i / 8 - 2.5) * 112);
    }
    for (int i = 0; i < 6; ++i) {
        PlaceCentred(cr, lib.Get("Images/UI/label_box"), 1650, 260 + i * 110, 0.8);
        // Picks balls 3, 10, 17, 24, 31 and 38 as sample numbers.
        PlaceCentred(cr, lib.Get("Images/Lotto/ball_" + std::to_string(i * 7 + 3)), 1560,
                     260 + i * 110, 0.7);
    }
    return screen;
}

}  // namespace

// The result is that of saving the PNG; missing pictures do not make it false.
bool WriteContactSheet(const Fonts& fonts, const std::filesystem::path& assetDir,
                       const std::filesystem::path& file) {
    const Library lib(assetDir);
    constexpr double kMock = 0.6;  // 1920 x 1080 screens drawn at 1152 x 648
    // Comes to 2836. It is summed by hand and not derived from the y steps below, which put the
    // last row at 2496, so a new or taller row must be added here too or it is cut off.
    const double height = 40 + 2 * (648 + 40) + 260 + 200 + 2 * 160 + 40 + 2 * 150 + 300;
    Image sheet(kSheetWidth, static_cast<int>(height));
    Canvas cr(sheet);
    cairo_set_source_rgb(cr, 0.11, 0.1, 0.13);
    cairo_paint(cr);
    double y = 40;
    Place(cr, SlotScreen(lib), 32, y, kMock);
    // Two screens of 1152 with margins of 32 add up to 2400, the full sheet width.
    Place(cr, MenuScreen(lib), 32 + 1152 + 32, y, kMock);
    y += 648 + 40;
    Place(cr, PokerScreen(lib), 32, y, kMock);
    Place(cr, LottoScreen(lib), 32 + 1152 + 32, y, kMock);
    y += 648 + 30;

    Caption(cr, fonts, "symbols", 32, y);
    for (int i = 0; i < 11; ++i)
        Place(cr, lib.Get(std::string("Images/Symbols/") + kSymbols[i]), 32 + i * 214, y + 20);
    y += 250;
    Caption(cr, fonts, "9_seven line frames, then blur frames", 32, y);
    for (int f = 0; f < 10; ++f)
        Place(cr, lib.Get("Animations/9_seven/" + std::to_string(f)), 32 + f * 165, y + 20, 0.75);
    for (int f = 0; f < 4; ++f) {
        // The blur frames continue the same row, in places 10 to 13.
        Place(cr, lib.Get("Animations/11_bell_blur/" + std::to_string(f)), 32 + (10 + f) * 165,
              y + 20, 0.75);
    }
    y += 200;
    // Counts on across the suits, because the cards fill rows of 27 without a break at a suit. A
    // cell is 86 wide and a card 200 * 0.42 = 84.
    int i = 0;
    for (std::size_t s = 0; s < cards::kSuits.size(); ++s) {
        for (std::size_t v = 0; v < cards::kValues.size(); ++v, ++i) {
            Place(cr,
                  lib.Get(cards::PicturePath(
                      cards::CardName(static_cast<int>(v), static_cast<int>(s)))),
                  32 + (i % 27) * 86, y + (i / 27) * 160, 0.42);
        }
    }
    // i has been left one past the last face. After 52 faces the back takes place 52: column 25 of
    // the second row.
    Place(cr, lib.Get(std::string(cards::kBackPicture)), 32 + (i % 27) * 86, y + (i / 27) * 160,
          0.42);
    y += 2 * 160 + 10;
    for (int line = 0; line < 20; ++line) {
        const double lx = 32 + (line % 10) * 236, ly = y + (line / 10) * 150;
        // A dark plate goes under each line picture, with the badge placed last, on top.
        RoundedRect(cr, lx, ly, 224, 128, 8);
        cairo_set_source_rgb(cr, 0.2, 0.05, 0.12);
        cairo_fill(cr);
        Place(cr, lib.Get("Images/Lines/line_" + std::to_string(line)), lx, ly, 0.16);
        Place(cr, lib.Get("Images/Lines/badge_" + std::to_string(line)), lx + 4, ly + 4, 0.5);
    }
    y += 2 * 150 + 10;
    const char* buttons[] = {"button_spin", "button_bet_up",  "button_bet_down", "gamble_on",
                             "gamble_off",  "button_collect", "button_double",   "button_close",
                             "button_menu", "button_info",    "sound_on",        "sound_off",
                             "arrow_left",  "arrow_right",    "button_deal",     "button_draw",
                             "button_red",  "button_black",   "button_store",    "label_box"};
    double bx = 32;
    for (const char* b : buttons) {
        Image button = lib.Get(std::string("Images/UI/") + b);
        const double scale = 0.8;
        // The row does not wrap. The first button that would pass the right edge ends the loop and
        // drops those after it as well, so the order of the names decides what is shown.
        if (bx + button.Width() * scale > kSheetWidth) break;
        Place(cr, button, bx, y, scale);
        // Buttons differ in width, so the position advances by the drawn width plus a gap of 12.
        bx += button.Width() * scale + 12;
    }
    return sheet.SavePng(file);
}

}  // namespace assetgen
