// Runs before the game's main (linked in front of ringforge.js): the player's
// folder on the browser's IndexedDB, the language, and a driver script asked
// for in the address (?script=NAME plays the packaged scripts/NAME.rf).
(function () {
  var query = new URLSearchParams(location.search);
  var home = '/home/web_user';
  var playerDir = home + '/.local/share/ringforge';

  var script = query.get('script');
  if (script !== null) {
    // Only a packaged script, by its bare name.
    if (!/^[A-Za-z0-9_-]{1,64}$/.test(script)) {
      document.title = 'ringforge: failed: no such script: ' + script;
      throw new Error('no such script: ' + script);
    }
    var args = ['--script', '/scripts/' + script + '.rf', '--out', '/shots'];
    var seed = query.get('seed');
    if (seed !== null && /^[0-9]{1,18}$/.test(seed)) args.push('--seed', seed);
    Module['arguments'] = args;
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['HOME'] = home;
    // The browser's languages, first the one the player prefers ("zh-CN:en").
    var langs = query.get('lang') ? [query.get('lang')]
                                  : (navigator.languages && navigator.languages.length ? navigator.languages
                                                                                      : [navigator.language || 'en']);
    ENV['LANGUAGE'] = langs.join(':');
    FS.mkdirTree(playerDir);
    if (!Module['rfNoStorage']) {
      FS.mount(IDBFS, {}, playerDir);
      addRunDependency('player-files');
      FS.syncfs(true, function (err) {
        if (err && Module['rfStorageProblem']) Module['rfStorageProblem']('load', err);
        removeRunDependency('player-files');
      });
    }
  });

  // Writes the player's folder through to IndexedDB; a write asked for while
  // one runs follows it. A refused write is shown by the page.
  var writing = false, again = false;
  Module['rfPersist'] = function () {
    if (Module['rfNoStorage']) return;
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function done(err) {
      if (err && Module['rfStorageProblem']) Module['rfStorageProblem']('save', err);
      if (!err && Module['rfStorageFine']) Module['rfStorageFine']();
      if (again) { again = false; FS.syncfs(false, done); return; }
      writing = false;
    });
  };
  // Whether a write-through is under way (a test reloads only after it).
  Module['rfPersistBusy'] = function () { return writing; };
})();
