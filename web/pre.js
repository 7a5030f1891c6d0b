// Before the game starts: the saves folder /save/ lives in the browser's
// IndexedDB and is read from it first; every save (written to a temporary
// file and renamed into /save/) is sent back at once. Where the browser
// refuses its storage the game is told through TESS_STORAGE_FAULT and plays
// on without saves.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var refuse = function(why) {
    ENV['TESS_STORAGE_FAULT'] = 'the browser refused to store them (' + why + ')';
  };
  try {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
  } catch (e) {
    refuse(e && e.message || String(e));
    return;
  }
  addRunDependency('saves');
  FS.syncfs(true, function(err) {
    if (err) refuse(err.message || String(err));
    removeRunDependency('saves');
  });
  var syncing = false, again = false, reported = false;
  var store = function() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err && !reported) {
        reported = true;
        if (Module['onStorageFault']) Module['onStorageFault'](err.message || String(err));
      }
      if (!err && Module['onSaved']) Module['onSaved']();
      if (again) { again = false; store(); }
    });
  };
  var rename = FS.rename;
  FS.rename = function(from, to) {
    rename(from, to);
    if (String(to).indexOf('/save/') === 0 && !ENV['TESS_STORAGE_FAULT']) store();
  };
});
