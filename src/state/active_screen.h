#pragma once

// Which screen loop is running, for the headless runner's report.
enum class ScreenName {
    MENU,
    INTRO,
    GAME,
    HIGHSCORES,
    HIGHSCORE_PROMPT,
    NAME_ENTRY,
    OPTIONS,
    INSTRUCTIONS,
    CREDITS,
    ENDING,
    TAMPER,
    SETUP
};

extern ScreenName activeScreen;
// A Y/N question waits for its answer while one of these lives: the page shows
// its Y and N buttons.
extern bool yesNoAsked;
struct YesNoAsked {
    YesNoAsked() { yesNoAsked = true; }
    ~YesNoAsked() { yesNoAsked = false; }
    YesNoAsked(const YesNoAsked&) = delete;
    YesNoAsked& operator=(const YesNoAsked&) = delete;
};

const char* screenNameText(ScreenName name);
