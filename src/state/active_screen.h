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

const char* screenNameText(ScreenName name);
