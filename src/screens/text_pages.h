/*
 * Holds the wording and place of each credit and instruction line as compile-time tables, so
 * showing them needs no text file. An instruction page pairs a background's path with a span over
 * one of the line arrays, and INSTRUCTION_PAGES sets the reading order. The spans stay valid
 * because the arrays live as long as the program.
 */
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

// The fixed texts of the instructions and the credits.

struct TextLine {
    int x;
    int y;
    const char* text; // drawn exactly, trailing blanks included
};

// The 9 has to match the rows: a tenth would not compile, and a missing one would leave an entry
// whose text is null.
constexpr std::array<TextLine, 9> CREDIT_LINES { {
    { 55, 25, "GRAPHICS BY ARMIK" },
    { 55, 35, "PROGRAMMING BY ARMIK" },
    { 55, 45, "MUSIC BY ARMIK" },
    { 55, 65, "GAME CONCEPT BASED ON" },
    { 55, 75, "QUIRKLE BY ODA" },
    { 55, 95, "VISIT MY WEBSITE:" },
    // Addresses of the reserved example domains: they lead to no one.
    { 55, 105, "WWW.EXAMPLE.COM OR" },
    { 55, 115, "WWW.EXAMPLE.ORG" },
    { 74, 150, "PRESS ENTER TO EXIT" },
} };

// Points at its lines without owning them. The span takes its length from the array, so pages run
// from 5 lines (PAGE1) to 15 (PAGE3) with no count kept by hand.
struct InstructionPage {
    const char* background;
    std::span<const TextLine> lines;
};

namespace pageText
{

constexpr TextLine PAGE1[] = {
    { 80, 58, "NIBLO INSTRUCTIONS" },
    { 40, 78, "TO NAVIGATE THROUGH THESE" },
    { 40, 88, "INSTRUCTIONS PRESS LEFT OR" },
    { 40, 98, "RIGHT ARROW KEY. TO EXIT" },
    { 40, 108, "PRESS ESCAPE OR ENTER." },
};

// Lines are broken by hand and each has its own y, so a longer wording means splitting it and
// moving the rows below.
constexpr TextLine PAGE2[] = {
    { 20, 28, "NIBLO IS A GAME THAT COMBINES" },
    { 20, 38, "CHOMPA AND PLATFORM GAME" },
    { 20, 48, "CONCEPT. YOUR GOAL IN EACH" },
    { 20, 58, "STAGE IS TO EAT ALL THE FOOD" },
    { 20, 68, "DESIGNATED BEFORE THE STAGE" },
    { 20, 78, "STARTS. NIBLO MOVES ALONE" },
    { 20, 88, "AND ALL YOU DO IS CHANGE" },
    { 20, 98, "NIBLO'S DIRECTION WITH" },
    { 20, 108, "LEFT OR RIGHT ARROW KEY." },
    { 20, 118, "YOU ALSO NEED TO AVOID THE" },
    { 20, 128, "ENEMIES. IF THEY TOUCH NIBLO" },
    { 20, 138, "YOU WILL LOSE A LIFE." },
};

constexpr TextLine PAGE3[] = {
    { 80, 28, "TO ELEVATE TO A HIGHER" },
    { 80, 38, "LEVEL YOU NEED TO USE" },
    { 80, 48, "THE JUMPING PODS PLACED IN" },
    { 80, 58, "THE LEFT AND RIGHT CORNER" },
    { 80, 68, "OF THE STAGE(JUST WALK OR" },
    { 80, 78, "FALL INTO IT). WHILE NIBLO" },
    { 80, 88, "IS TRAVELING UP YOU CAN " },
    { 80, 98, "STEP ON ANY PASSING LEVEL" },
    { 80, 108, "(HOLD THE ARROW KEY" },
    { 80, 118, "TOWARD THAT LEVEL WHEN" },
    { 80, 128, "NEAR IT). WHILE NIBLO IS" },
    { 80, 138, "TRAVELING DOWN YOU CAN'T" },
    { 80, 148, "STEP ON ANY LEVEL. YOU " },
    { 80, 158, "MUST WAIT TO BOUNCE UP" },
    { 80, 168, "AGAIN." },
};

constexpr TextLine PAGE4[] = {
    { 60, 38, "FEW VERY IMPORTANT THINGS" },
    { 60, 48, "TO KNOW. WHILE BOUNCING UP" },
    { 60, 58, "OR DOWN ENEMIES CAN'T KILL" },
    { 60, 68, "YOU EVEN IF THEY BOUNCE WITH" },
    { 60, 78, "YOU. THIS RULE DOESN'T APPLY" },
    { 60, 88, "ON THE PITS IN THE STAGE" },
    { 60, 98, "(FALLING FROM ONE LEVEL TO" },
    { 60, 108, "ANOTHER). USE THE BOUNCING" },
    { 60, 118, "AREAS AS 'SAFE' AREAS." },
};

// By these words a brown pod is red after three bounces and kills on the fourth, unless the
// opposite pod is used in between. The text is fixed, so a change to that rule has to be made here
// as well.
constexpr TextLine PAGE5[] = {
    { 20, 8, "EACH TIME YOU BOUNCE OFF A" },
    { 20, 18, "JUMPING POD IT CHANGES COLOR." },
    { 20, 28, "FROM BROWN TO BLUE, FROM BLUE" },
    { 20, 38, "TO YELLOW AND FROM YELLOW TO" },
    { 20, 48, "RED. WHEN A JUMPING POD IS" },
    { 20, 58, "RED YOU MUSTN'T JUMP ON IT" },
    { 20, 68, "OR YOU'LL DIE." },
    { 20, 78, "A JUMPING POD IS RESTORED TO " },
    { 20, 88, "BROWN EACH TIME YOU JUMP ON" },
    { 20, 98, "THE OPPOSITE JUMPING POD." },
    { 20, 108, "THIS FORCES YOU TO USE BOTH" },
    { 20, 118, "JUMPING PODS AND TO ROTATE" },
    { 20, 128, "BETWEEN THEM." },
};

// The five meanings are set in to x 71 at uneven heights, 26, 30, 26 and 24 apart, so a pickup
// added or moved needs its y set by hand.
constexpr TextLine PAGE6[] = {
    { 20, 4, "SPECIAL PICKUPS APPEAR AFTER A" },
    { 20, 15, "PRESET PERIOD OF TIME IN EACH" },
    { 20, 25, "STAGE AND IF YOU PICK ONE UP" },
    { 20, 35, "YOU WILL RECEIVE SOMETHING." },
    { 20, 45, "THIS IS WHAT EACH PICKUP MEANS:" },
    { 71, 71, "GIVES YOU EXTRA 500 POINTS" },
    { 71, 97, "GIVES YOU EXTRA 1000 POINTS" },
    { 71, 127, "SLOWS DOWN THE ENEMIES" },
    { 71, 153, "JUMPS TO NEXT STAGE" },
    { 71, 177, "GIVES YOU ONE EXTRA LIFE" },
};

// Both sixes are plain text, not counted from the game's data: another stage or enemy type has to
// be written in here.
constexpr TextLine PAGE7[] = {
    { 20, 15, "NIBLO FEATURES 6 STAGES WITH" },
    { 20, 25, "DIFFERENT GRAPHICS AND 6 TYPES" },
    { 20, 35, "OF ENEMIES. STAGES WILL GET" },
    { 20, 45, "TOUGHER AND ENEMIES FASTER." },
    { 20, 65, "INSIDE THE GAME YOU CAN PRESS" },
    { 20, 75, "ESC TO EXIT OR TO PAUSE." },
    { 20, 85, "TO ADVANCE ON TEXT MESSAGES" },
    { 20, 95, "OR ON STARTING LEVEL SCREENS" },
    { 20, 105, "PRESS ENTER OR SPACE." },
    { 20, 125, "FOR MORE INFORMATION PLEASE" },
    { 20, 135, "REFER TO README.TXT FILE." },
    { 20, 155, "HAVE FUN!" },
};

} // namespace pageText

// The pictures are not used in the order of their numbers.
constexpr std::array<InstructionPage, 7> INSTRUCTION_PAGES { {
    { .background = "Graphic/INST2.bgr", .lines = pageText::PAGE1 },
    { .background = "Graphic/INST2.bgr", .lines = pageText::PAGE2 },
    { .background = "Graphic/INST3.bgr", .lines = pageText::PAGE3 },
    { .background = "Graphic/INST6.bgr", .lines = pageText::PAGE4 },
    { .background = "Graphic/INST4.bgr", .lines = pageText::PAGE5 },
    { .background = "Graphic/INST5.bgr", .lines = pageText::PAGE6 },
    { .background = "Graphic/INST2.bgr", .lines = pageText::PAGE7 },
} };

// Follows the table's size, so a new page needs only its row and the array's 7 raised.
constexpr int32_t PAGE_COUNT = int32_t(INSTRUCTION_PAGES.size());

// "< n >" at the foot of page n; blanks keep its width where an arrow leads nowhere.
std::string pageMarker(int32_t page);
