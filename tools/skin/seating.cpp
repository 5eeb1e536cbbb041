// A picture of each ensemble on its stage, as the audience sees it: every part in the row of its kind of
// instrument, and as near to its pan position as its neighbours allow.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "palette.h"
#include "params/ensemble_templates.h"
#include "skin.h"
#include "surfaces.h"

namespace tessavilan {
namespace {

// From the back of the stage to the front.
enum class Riser { Percussion, Brass, Woodwinds, Strings };

// The preset tones from `firstProgram` of a bank up to the next row's.
struct Instrument {
    // Zero-based like the index into kBankSeats, so the same number picks both the instrument and
    // its row on the stage.
    int bankLsb;
    int firstProgram;
    std::string_view name;
    std::string_view icon;
};

// Entries of one bank must stand in ascending order of firstProgram, because InstrumentOf takes
// the last one that starts at or below the program. Banks 0 to 6 each begin with an entry at
// program 0, so a program of zero or more in those banks finds a name.
constexpr Instrument kInstruments[] = {
    {0, 0, "Violins", "violin"},       {0, 7, "Violas", "violin"},
    {0, 14, "Cellos", "cello"},        {0, 20, "Basses", "cello"},
    {0, 25, "Cellos/Basses", "cello"}, {0, 29, "Strings", "violin"},
    {1, 0, "Violin", "violin"},        {1, 7, "Viola", "violin"},
    {1, 14, "Cello", "cello"},         {1, 21, "Bass", "cello"},
    {1, 28, "Harp", "harp"},           {2, 0, "Trumpets", "trumpet"},
    {2, 4, "Trombones", "trombone"},   {2, 9, "Low Brass", "trombone"},
    {2, 12, "Horns", "horn"},          {2, 19, "Brass", "trumpet"},
    {3, 0, "Trumpet", "trumpet"},      {3, 5, "Cornet", "trumpet"},
    {3, 6, "Trombone", "trombone"},    {3, 10, "Tuba", "tuba"},
    {3, 12, "Horn", "horn"},           {3, 15, "Flugelhorn", "trumpet"},
    {3, 16, "Euphonium", "tuba"},      {4, 0, "Piccolo", "flute"},
    {4, 3, "Flute", "flute"},          {4, 9, "Alto Flute", "flute"},
    {4, 12, "Bass Flute", "flute"},    {4, 15, "Clarinet", "reed"},
    {4, 17, "Bass Clar.", "reed"},     {4, 18, "Oboe", "reed"},
    {4, 22, "Eng. Horn", "reed"},      {4, 25, "Contrabassoon", "bassoon"},
    {4, 26, "Bassoon", "bassoon"},     {4, 27, "Alto Sax", "sax"},
    {5, 0, "Piano", "piano"},          {5, 1, "Harpsichord", "piano"},
    {5, 2, "Celesta", "piano"},        {5, 3, "Mallets", "drum"},
    {5, 10, "Timpani", "timpani"},     {6, 0, "Percussion", "drum"},
    {6, 1, "Drums", "drum"},           {6, 2, "Timpani", "timpani"},
};

// By bank LSB.
struct BankSeat {
    // An index into kInstrumentFamilies, which gives the seat its colour.
    size_t family;
    Riser riser;
};

// Indexed directly by bankLsb without a range check, so a new bank in kInstruments needs an entry
// here at the same position. Sections and solo instruments of one family share a riser.
constexpr BankSeat kBankSeats[] = {
    {0, Riser::Strings},   {0, Riser::Strings},    {1, Riser::Brass},      {1, Riser::Brass},
    {2, Riser::Woodwinds}, {3, Riser::Percussion}, {3, Riser::Percussion},
};

// Pan positions run from -63 at the left to 63 at the right, with 0 in the centre.
constexpr int kMaxPan = 63;
constexpr int kSideMargin = 4;
constexpr int kRulerHeight = 17;
constexpr int kLabelHeight = 10;
// Added to the width of a seat so that the names of two neighbours pushed together still have
// space between them.
constexpr int kLabelGap = 7;
constexpr int kLargestIcon = 52;

// The first four fields are known when MakeRows places the part. DrawEnsemble fills in x, the
// centre of the seat in pixels, and width later, because both depend on the stage and the icon
// size.
struct Seat {
    int part;
    int pan;
    Instrument instrument;
    Color colour;
    double x = 0;
    double width = 0;
};

using Row = std::vector<Seat>;

// Searches backwards for the last entry of the bank that does not start beyond the program. For
// bank 2 and program 10 it passes the entries at 19 and 12 and stops at 9, "Low Brass". The result
// is dereferenced without a test for a miss, so the part must have a bank from the table and a
// program of at least 0.
const Instrument& InstrumentOf(const EnsemblePart& part) {
    return *std::find_if(std::rbegin(kInstruments), std::rend(kInstruments), [&](const Instrument& row) {
        return row.bankLsb == part.bankLsb && row.firstProgram <= part.program;
    });
}

// A small ensemble sits in one row.
std::vector<Row> MakeRows(const EnsembleTemplate& ensemble) {
    // Counts playing parts, not slots: five parts that play share one row however many others are
    // off.
    constexpr int kLargestSingleRow = 5;
    const auto plays = [](const EnsemblePart& part) { return !part.IsOff(); };
    const bool singleRow =
        std::count_if(ensemble.parts.begin(), ensemble.parts.end(), plays) <= kLargestSingleRow;

    std::map<Riser, Row> risers;
    // Counts the parts that are off as well, so that the badge shows the part's place in the
    // ensemble and not its place among those playing.
    int number = 0;
    for (const EnsemblePart& part : ensemble.parts) {
        if (plays(part)) {
            const BankSeat& bank = kBankSeats[part.bankLsb];
            const Instrument& instrument = InstrumentOf(part);
            // Bank 5 sits on the percussion riser, but these two move to the front row with the
            // strings. They keep the colour of their own family, since that comes from the bank
            // and not from the riser.
            const bool inFront = instrument.name == "Piano" || instrument.name == "Harpsichord";
            risers[singleRow || inFront ? Riser::Strings : bank.riser].push_back(
                {number, part.pan, instrument, kInstrumentFamilies[bank.family].colour});
        }
        ++number;
    }

    // The map is ordered by Riser, so the rows come out from back to front. A riser on which
    // nobody plays was never created and takes up no height.
    std::vector<Row> rows;
    for (auto& [riser, row] : risers) {
        // SpreadOut compares only adjacent seats and needs them in ascending order of pan. The
        // stable sort leaves parts with the same pan in the order of their numbers.
        std::stable_sort(row.begin(), row.end(), [](const Seat& a, const Seat& b) { return a.pan < b.pan; });
        rows.push_back(row);
    }
    return rows;
}

// Maps pan linearly, keeping the extremes 20 pixels inside the stage. With a width of 400, pan -63
// gives 20, 0 gives 200 and 63 gives 380.
double PanToX(int pan, int stageWidth) {
    constexpr int kEndMargin = 20;
    return stageWidth / 2.0 + pan * (stageWidth / 2.0 - kEndMargin) / kMaxPan;
}

// Pushes overlapping neighbours apart, each by half, until the row has settled within the stage.
void SpreadOut(Row& row, int stageWidth) {
    // One pass is not enough, as moving a pair can push it into the next seat and the clamp can
    // push a seat back into its neighbour. The fixed count also ends the loop for a row too wide
    // to fit, which then stays overlapped.
    constexpr int kPasses = 400;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (size_t i = 1; i < row.size(); ++i) {
            Seat& left = row[i - 1];
            Seat& right = row[i];
            // Two seats 40 wide at 100 and 110 overlap by 40 - 10 = 30, so they move to 85 and
            // 125, exactly 40 apart. Seats that do not overlap get 0 and stay put.
            const double overlap = std::max(0.0, (left.width + right.width) / 2 - (right.x - left.x));
            left.x -= overlap / 2;
            right.x += overlap / 2;
        }
        for (Seat& seat : row) {
            // Keeps the whole seat, not just its centre, inside the margins. The clamp needs its
            // lower limit not to exceed the upper one, so a seat may be at most the stage width
            // less both margins.
            seat.x =
                std::clamp(seat.x, kSideMargin + seat.width / 2, stageWidth - kSideMargin - seat.width / 2);
        }
    }
}

// An icon over its name, with the part's number on a badge like the mixer's.
void DrawSeat(CPainter& painter, const Seat& seat, int top, int iconSize) {
    const int x = static_cast<int>(std::lround(seat.x));
    const Rect icon = Rect::At({x - iconSize / 2, top}, {iconSize, iconSize});
    painter.DrawIcon(seat.instrument.icon, icon, {Mix(seat.colour, kWhite, 0.3), seat.colour});
    painter.Text(seat.instrument.name, {x, icon.bottom + kLabelHeight - 1}, Align::Centre, kCaptionText,
                 kCaption);

    // Only icons at full size have room for the larger digits.
    const Lettering& digits = iconSize == kLargestIcon ? kTabText : kTinyText;
    const std::string number = std::to_string(seat.part + 1);
    const Size size = {painter.TextWidth(number, digits) + 4, digits.capitalHeight + 4};
    // Sits at the lower right of the icon: for a size of 52 its left edge is 15 pixels right of
    // the centre. Its width follows the digits, so a two-digit number grows to the right.
    const Rect badge = Rect::At({x + iconSize * 3 / 10, icon.bottom - size.height}, size);
    // A dark rim one pixel wide, drawn first so that the badge stands out from an icon of the same
    // colour.
    painter.Fill(badge.Inflated(1, 1), kFrame, kCornerRadius);
    painter.Fill(badge, seat.colour, 2);
    painter.CentredText(number, badge, digits, kInk);
}

// Curved steps around the conductor, lighter towards the front.
void DrawStage(CPainter& painter) {
    constexpr int kSteps = 5;
    const Rect bounds = painter.Bounds();
    const Spot podium = {bounds.Width() / 2.0, static_cast<double>(bounds.bottom - kRulerHeight)};
    painter.Fill(bounds, kGroove, kCornerRadius);
    // The largest step goes first, since each smaller ellipse is painted over it. At a share of 1
    // the radii reach past the sides and top of the picture, so the outermost step has no visible
    // end there.
    for (int step = kSteps; step > 0; --step) {
        const double share = static_cast<double>(step) / kSteps;
        const double xRadius = podium.x * 1.35 * share;
        const double yRadius = (podium.y + 14) * share;
        const Color tread = Mix(kHeading, kFrame, share);
        // One pixel larger than the tread that covers it, which leaves a thin, lighter edge.
        painter.Ellipse(podium, xRadius + 1, yRadius + 1, Mix(tread, kPanelEdge, 0.35));
        painter.Ellipse(podium, xRadius, yRadius, tread);
    }
}

// The exact pan position of every part.
void DrawRuler(CPainter& painter, const std::vector<Row>& rows) {
    const Rect bounds = painter.Bounds();
    const Rect strip = {0, bounds.bottom - kRulerHeight, bounds.right, bounds.bottom};
    const auto column = [&](int pan) { return static_cast<int>(PanToX(pan, bounds.Width())); };
    const int axis = strip.top + 5;
    painter.Fill(strip, kGroove);
    painter.Fill({column(-kMaxPan), axis, column(kMaxPan) + 1, axis + 1}, kButtonFoot);
    for (const int pan : {-kMaxPan, -32, 0, 32, kMaxPan}) {
        const std::string mark = pan == 0 ? "C" : (pan < 0 ? "L" : "R") + std::to_string(std::abs(pan));
        painter.Fill({column(pan), axis - 2, column(pan) + 1, axis + 3}, kButtonFoot);
        painter.Text(mark, {column(pan), strip.bottom - 2}, Align::Centre, kTinyText, kFaint);
    }
    for (const Row& row : rows) {
        for (const Seat& seat : row) {
            // Uses the part's own pan and not seat.x, which SpreadOut may have moved. The half
            // pixels centre the dot on the one-pixel lines of the ruler.
            painter.Disc({column(seat.pan) + 0.5, axis + 0.5}, 2.2, seat.colour);
        }
    }
}

void DrawEnsemble(CPainter& painter, const EnsembleTemplate& ensemble) {
    constexpr int kRowPadding = 5;
    constexpr int kNumberWidth = 8;
    constexpr double kCurveDepth = 60;

    std::vector<Row> rows = MakeRows(ensemble);
    const Rect stage = {0, 2, painter.Bounds().right, painter.Bounds().bottom - kRulerHeight};
    // Divides by the number of rows, so at least one part of the ensemble must be playing. The
    // search for the longest row needs that too.
    const int pitch = stage.Height() / static_cast<int>(rows.size());
    const int longestRow =
        static_cast<int>(std::max_element(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                             return a.size() < b.size();
                         })->size());
    // The smallest of three limits: the largest icon, the height of a row less its label and
    // padding, and the share of the width each seat gets in the longest row. With a stage 400
    // wide, a pitch of 80 and eight seats, these are 52, 65 and 392 / 8 - 16 = 33, so icons are 33
    // pixels. One size serves all rows.
    const int iconSize = std::min({kLargestIcon, pitch - kLabelHeight - kRowPadding,
                                   (stage.Width() - 2 * kSideMargin) / longestRow - 2 * kNumberWidth});

    DrawStage(painter);
    DrawRuler(painter, rows);
    int top = stage.top + (pitch - iconSize - kLabelHeight) / 2;
    for (Row& row : rows) {
        for (Seat& seat : row) {
            seat.x = PanToX(seat.pan, stage.Width());
            // Whichever is wider, the icon with its badge or the name, decides how much room the
            // seat claims in SpreadOut.
            seat.width = std::max(iconSize + kNumberWidth + kLabelGap,
                                  painter.TextWidth(seat.instrument.name, kCaptionText) + kLabelGap);
        }
        SpreadOut(row, stage.Width());
        for (const Seat& seat : row) {
            // A single row curves around the front of the stage.
            const double offCentre = 2 * seat.x / stage.Width() - 1;
            // The offset runs from -1 at the left edge to 1 at the right. A seat in the centre
            // rises by 60 * 0.2 = 12 pixels, and one at the very edge would drop by 60 * 0.8 = 48.
            // It uses the position after spreading, so the curve fits where the seats really are.
            const double drop = rows.size() == 1 ? kCurveDepth * (offCentre * offCentre - 0.2) : 0;
            DrawSeat(painter, seat, top + static_cast<int>(drop), iconSize);
        }
        top += pitch;
    }
}

}  // namespace

void AddSeatingPictures(CSkin& skin) {
    // The frame number is the index of the template, which is why the two counts are compared at
    // compile time. The stage has rounded corners, and the panel colour shows through there.
    constexpr ImageDesc kStrip = SelectorDescOf(ControlType::SeatingPicture).strip;
    static_assert(kStrip.frameCount == kEnsembleTemplateCount);
    skin.AddOpaque(kStrip, kPanel, [](CPainter& painter, int frame) {
        DrawEnsemble(painter, kEnsembleTemplates[static_cast<size_t>(frame)]);
    });
}

}  // namespace tessavilan
