#pragma once
// The page the game runs in, in the browser build; on the desktop there is
// none and these do nothing (InPage says which).
#include <string>

namespace engine::page {

bool InPage();
// The page's title: how a browser test reads a driver script's end.
void SetTitle(const std::string& title);
// Writes the player's folder through to the browser's storage (after a save),
// so a reload finds it. A write the browser refuses is shown by the page with
// a way to try again; the next save tries again anyway.
void PersistPlayerFiles();
// The game has ended (main returns next): the page shows what it does then.
void Ended(int exitCode);
// Opens a web address in a new tab of the browser; false when the browser
// refuses (a blocked pop-up) and always on the desktop.
bool OpenTab(const std::string& url);

}  // namespace engine::page
