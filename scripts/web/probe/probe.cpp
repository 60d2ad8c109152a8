// A small page that shows each library of the browser build at work: an SDL
// window with a renderer, the mixer playing silence, text in Latin and Chinese
// from the packaged fonts, SQLite on a file system kept in IndexedDB, and a
// Box2D world. It reports "probe: done ..." or "probe: failed: ..." to the
// console and the page title.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <emscripten.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Sets up the libraries in main, then has the browser call Frame, which steps the physics, draws,
// and judges the results on frame 90. The state lives in the single global g, because main returns
// while frames and the audio callback still run. Note gathers the report lines that Draw paints;
// Fail records the first failure, which Finish turns into the final verdict. The renderer, both
// fonts and the ball must exist before the first Frame, since Draw uses them all.
struct Probe {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* latin = nullptr;
    TTF_Font* cjk = nullptr;
    Mix_Chunk* silence = nullptr;
    // Backs the silence chunk, which points into these bytes instead of copying them, so the
    // vector must not be resized or freed while the channel plays.
    std::vector<Uint8> silenceBytes;
    b2World* world = nullptr;
    b2Body* ball = nullptr;
    // Also the number of physics steps taken, since Frame advances both together.
    int frame = 0;
    // Stays 0 when the count cannot be read; a first successful visit gives 1.
    long long visits = 0;
    long long mixedBytes = 0;  // what the audio device pulled through the mixer
    std::vector<std::string> lines;
    // Empty as long as nothing has failed; Draw and Finish both test for that.
    std::string failure;
};

Probe g;

// Keeps only the first failure for the page and the verdict, but prints each one to the console.
// It stops nothing by itself: the caller decides whether to return.
void Fail(const std::string& what) {
    if (g.failure.empty()) g.failure = what;
    std::printf("probe: %s\n", what.c_str());
}

// The line shows on the page from the next Draw on, so a note added after a frame's Draw needs
// another one to be seen.
void Note(const std::string& line) {
    g.lines.push_back(line);
    std::printf("probe: %s\n", line.c_str());
}

// Counts this page's visits in a table on /save, which lives in IndexedDB:
// the count grows by one per reload only if the flush after the write kept it.
void Database() {
    sqlite3* db = nullptr;
    // SQLite normally hands back a handle even when opening fails: it carries the error message
    // and still has to be closed.
    if (sqlite3_open("/save/probe.db", &db) != SQLITE_OK) {
        Fail(std::string("sqlite open: ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    char* err = nullptr;
    // MAX over an empty table is NULL, which COALESCE turns into 0, so the first visit inserts 1;
    // with rows 1 and 2 the next insert is 3. The DELETE journal is removed at each commit, which
    // leaves the database file alone for the flush.
    const char* sql =
        "PRAGMA journal_mode=DELETE;"
        "CREATE TABLE IF NOT EXISTS visits(n INTEGER NOT NULL);"
        "INSERT INTO visits(n) SELECT COALESCE(MAX(n), 0) + 1 FROM visits;";
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Fail(std::string("sqlite write: ") + (err ? err : "?"));
        sqlite3_free(err);
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT MAX(n) FROM visits", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        g.visits = sqlite3_column_int64(st, 0);
    // The statement must go before the connection, because sqlite3_close refuses while one is
    // open. Finalizing a null statement, as after a failed prepare, does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    Note("sqlite " + std::string(sqlite3_libversion()) + ": visit " + std::to_string(g.visits));
}

// Renders the text to a surface and uploads it as a texture that the caller must destroy. The size
// in w and h is set only when the surface could be rendered.
SDL_Texture* Text(TTF_Font* font, const std::string& utf8, SDL_Color colour, int* w, int* h) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), colour);
    if (!s) {
        Fail(std::string("ttf render: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(g.renderer, s);
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    return t;
}

void DrawText(TTF_Font* font, const std::string& utf8, int x, int y, SDL_Color colour) {
    int w = 0, h = 0;
    if (SDL_Texture* t = Text(font, utf8, colour, &w, &h)) {
        SDL_Rect r{x, y, w, h};
        SDL_RenderCopy(g.renderer, t, nullptr, &r);
        SDL_DestroyTexture(t);
    }
}

// Runs after each mixed block with its length in bytes. A total above zero proves that the audio
// device really asks for data, which Mix_Playing alone would not show.
void CountMixed(void*, Uint8*, int len) { g.mixedBytes += len; }

void Draw() {
    SDL_SetRenderDrawColor(g.renderer, 24, 20, 32, 255);
    SDL_RenderClear(g.renderer);
    // The Box2D ball, falling onto the ground line (1 m = 40 px).
    SDL_SetRenderDrawColor(g.renderer, 120, 110, 100, 255);
    SDL_Rect ground{20, 900, 500, 4};
    SDL_RenderFillRect(g.renderer, &ground);
    b2Vec2 p = g.ball->GetPosition();
    SDL_SetRenderDrawColor(g.renderer, 240, 160, 40, 255);
    // Screen y grows downwards while world y grows upwards, hence the subtraction; the last 20
    // moves from the centre to the corner of the 40 px square. At y = 10 m the top is 900 - 400 -
    // 20 = 480, and at rest at 0.5 m it is 860, so the bottom edge meets the ground at 900.
    SDL_Rect ball{static_cast<int>(270 + p.x * 40) - 20, static_cast<int>(900 - p.y * 40) - 20, 40, 40};
    SDL_RenderFillRect(g.renderer, &ball);
    // A ring of squares, to see the renderer's colours and alpha.
    SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_BLEND);
    // Red climbs from 0 to 220 while blue drops from 255 to 35, so both stay within a byte. Odd
    // squares sit 20 px lower.
    for (int i = 0; i < 12; ++i) {
        SDL_SetRenderDrawColor(g.renderer, static_cast<Uint8>(i * 20), 200, static_cast<Uint8>(255 - i * 20), 180);
        SDL_Rect r{60 + i * 36, 300 + (i % 2) * 20, 30, 30};
        SDL_RenderFillRect(g.renderer, &r);
    }
    DrawText(g.cjk, "戒指熔炉 · 浏览器测试", 40, 40, {255, 230, 160, 255});
    DrawText(g.latin, "Ringforge browser probe", 40, 100, {220, 220, 240, 255});
    int y = 380;
    for (const auto& l : g.lines) {
        DrawText(g.latin, l, 40, y, {200, 240, 200, 255});
        y += 28;
    }
    DrawText(g.latin, "frame " + std::to_string(g.frame), 40, 840, {160, 160, 180, 255});
    if (!g.failure.empty()) DrawText(g.latin, "FAILED: " + g.failure, 40, 780, {255, 90, 90, 255});
    SDL_RenderPresent(g.renderer);
}

void Finish() {
    // Write the database to IndexedDB, then report.
    std::string result = g.failure.empty() ? "done visit " + std::to_string(g.visits) : "failed: " + g.failure;
    // UTF8ToString copies the text into a JavaScript string at once, so the flush callback may use
    // it after the C++ string is gone. Passing false to syncfs writes from memory to IndexedDB;
    // the verdict waits for the callback because a failed flush overrides it.
    EM_ASM(
        {
            var result = UTF8ToString($0);
            FS.syncfs(false, function(err) {
                if (err) result = "failed: storage flush: " + err;
                console.log("probe: " + result);
                document.title = "probe: " + result;
            });
        },
        result.c_str());
}

void Frame() {
    SDL_Event e;
    // Empties the event queue each frame; no input is acted on.
    while (SDL_PollEvent(&e)) {
    }
    // The step is fixed, so 90 frames mean 1.5 s of simulated time whatever the display's refresh
    // rate.
    g.world->Step(1.0f / 60.0f, 8, 3);
    ++g.frame;
    Draw();
    // Falling 9.5 m at 10 m/s² takes about 1.38 s, or some 83 steps, so by step 90 the ball has
    // reached the ground.
    if (g.frame == 90) {
        b2Vec2 p = g.ball->GetPosition();
        char buf[96];
        std::snprintf(buf, sizeof buf, "box2d %d.%d.%d: ball at y=%.2f m after 90 steps", b2_version.major,
                      b2_version.minor, b2_version.revision, p.y);
        // The box is 1 m high, so its centre rests near 0.5 m; the margin of 0.1 m allows for the
        // solver's small contact offsets.
        if (p.y > 0.6f || p.y < 0.4f) Fail(std::string("box2d ball did not land: ") + buf);
        Note(buf);
        Note(std::string("mixer: silence playing ") + (Mix_Playing(0) ? "yes" : "no") + ", " +
             std::to_string(g.mixedBytes) + " bytes mixed");
        if (g.mixedBytes == 0) Fail("the audio device pulled nothing through the mixer");
        // Drawn again so that the last picture holds the notes and any failure added since the
        // first Draw. Finish comes after the checks because it reads the failure text.
        Draw();
        Finish();
        emscripten_cancel_main_loop();
    }
}

}  // namespace

// Only a missing renderer or font ends the page here, as nothing could be drawn without them.
// Those exits set the title themselves, because Finish is reached only from Frame. Other failures
// are recorded and the setup goes on, so the page can still show them.
int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) {
        Fail(std::string("SDL_Init: ") + SDL_GetError());
    }
    SDL_version v;
    SDL_GetVersion(&v);
    g.window = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    g.renderer = g.window ? SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                          : nullptr;
    if (!g.renderer) {
        Fail(std::string("window/renderer: ") + SDL_GetError());
        EM_ASM({ document.title = "probe: failed: no renderer"; });
        return 1;
    }
    SDL_RendererInfo ri;
    SDL_GetRendererInfo(g.renderer, &ri);
    Note("SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch) +
         " video " + SDL_GetCurrentVideoDriver() + ", renderer " + ri.name);

    if (TTF_Init() != 0) Fail(std::string("TTF_Init: ") + TTF_GetError());
    g.latin = TTF_OpenFont("/fonts/DejaVuSans.ttf", 17);
    g.cjk = TTF_OpenFontIndex("/fonts/wqy-microhei.ttc", 40, 0);
    if (!g.latin || !g.cjk) {
        Fail(std::string("fonts: ") + TTF_GetError());
        EM_ASM({ document.title = "probe: failed: fonts"; });
        return 1;
    }
    const SDL_version* tv = TTF_Linked_Version();
    int fmaj = 0, fmin = 0, fpat = 0;
    TTF_GetFreeTypeVersion(&fmaj, &fmin, &fpat);
    // The glyph answer is only reported: a "no" does not count as a failure.
    Note("SDL_ttf " + std::to_string(tv->major) + "." + std::to_string(tv->minor) + "." + std::to_string(tv->patch) +
         ", FreeType " + std::to_string(fmaj) + "." + std::to_string(fmin) + "." + std::to_string(fpat) +
         ", CJK glyph: " + (TTF_GlyphIsProvided32(g.cjk, 0x7194) ? "yes" : "no"));

    // Silence through the mixer: a second of zero samples on channel 0.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Fail(std::string("Mix_OpenAudio: ") + Mix_GetError());
    } else {
        // One second of 16-bit stereo: 44100 samples times 2 channels times 2 bytes is 176400
        // bytes.
        g.silenceBytes.assign(44100 * 2 * 2, 0);
        g.silence = Mix_QuickLoad_RAW(g.silenceBytes.data(), static_cast<Uint32>(g.silenceBytes.size()));
        Mix_SetPostMix(CountMixed, nullptr);
        // The loop count -1 repeats the chunk without end, so channel 0 should still be playing
        // when frame 90 asks.
        if (!g.silence || Mix_PlayChannel(0, g.silence, -1) < 0) Fail(std::string("mixer play: ") + Mix_GetError());
        const SDL_version* mv = Mix_Linked_Version();
        Note("SDL_mixer " + std::to_string(mv->major) + "." + std::to_string(mv->minor) + "." +
             std::to_string(mv->patch) + " audio " + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    }

    // SDL_image: a PNG written through libpng and read back.
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
        int saved = IMG_SavePNG(s, "/tmp/probe.png");
        SDL_FreeSurface(s);
        // Loading is tried only if saving returned 0, so a failure of either step leaves back null
        // and is reported once.
        SDL_Surface* back = saved == 0 ? IMG_Load("/tmp/probe.png") : nullptr;
        if (!back) Fail(std::string("png: ") + IMG_GetError());
        const SDL_version* iv = IMG_Linked_Version();
        Note("SDL_image " + std::to_string(iv->major) + "." + std::to_string(iv->minor) + "." +
             std::to_string(iv->patch) + ": png " + (back ? std::to_string(back->w) + "x" + std::to_string(back->h) : "-") +
             ", zlib " + zlibVersion());
        if (back) SDL_FreeSurface(back);
    }

    Database();

    g.world = new b2World(b2Vec2(0.0f, -10.0f));
    b2BodyDef groundDef;
    b2Body* ground = g.world->CreateBody(&groundDef);
    b2EdgeShape edge;
    // The ground's top is y = 0, which Draw maps to pixel row 900.
    edge.SetTwoSided(b2Vec2(-6.0f, 0.0f), b2Vec2(6.0f, 0.0f));
    ground->CreateFixture(&edge, 0.0f);
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.position.Set(0.0f, 10.0f);
    g.ball = g.world->CreateBody(&ballDef);
    b2PolygonShape box;
    // SetAsBox takes half sizes, so this is a 1 m square, drawn as 40 px.
    box.SetAsBox(0.5f, 0.5f);
    g.ball->CreateFixture(&box, 1.0f);

    // A rate of 0 ties Frame to the browser's own animation frames, and the last 0 makes the call
    // return instead of simulating an endless loop.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
