#pragma once

// Shows the menu picture with the shared sprites and a line of text until Esc.
void runViewer();
