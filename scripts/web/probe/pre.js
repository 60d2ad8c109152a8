// Before main: mount the save folder on IndexedDB and load what it kept.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('load-save');
  FS.syncfs(true, function(err) {
    if (err) console.log('probe: failed: storage load: ' + err);
    removeRunDependency('load-save');
  });
});
