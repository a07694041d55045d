// The name of the screen loop running.
#include "state/active_screen.h"

ScreenName activeScreen = ScreenName::MENU;
// Set and cleared by the life of a YesNoAsked object, so code that asks a question creates one
// instead of writing here.
bool yesNoAsked = false;

const char* screenNameText(ScreenName name)
{
    // There is no default case, so a compiler can warn when a new screen has no name here. The
    // empty text below covers values outside the list.
    switch (name) {
    case ScreenName::MENU:
        return "menu";
    case ScreenName::INTRO:
        return "intro";
    case ScreenName::GAME:
        return "game";
    case ScreenName::HIGHSCORES:
        return "highscores";
    case ScreenName::HIGHSCORE_PROMPT:
        return "highscore-prompt";
    case ScreenName::NAME_ENTRY:
        return "name-entry";
    case ScreenName::OPTIONS:
        return "options";
    case ScreenName::INSTRUCTIONS:
        return "instructions";
    case ScreenName::CREDITS:
        return "credits";
    case ScreenName::ENDING:
        return "ending";
    case ScreenName::TAMPER:
        return "tamper";
    case ScreenName::SETUP:
        return "setup";
    }
    return "";
}
