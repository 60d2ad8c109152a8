// Framework code reaching for the prefs backend.
#include <sqlite3.h>
