// Before the game starts: the saves folder /save/ lives in the browser's
// IndexedDB (one record per file, keyed by its path, as emscripten's IDBFS
// keeps them) and is read from it first, so a page that starts has what was
// stored last; a damaged or foreign record is skipped with a line. Each save
// (written to a temporary file and renamed into /save/) stores that one file
// at once, as the desktop game writes only the file it saves: files of
// another tab of the game, newer than this tab's or missing here, stay as
// they are. Where the browser refuses its storage the
// game is told through TESS_STORAGE_FAULT and plays on without saves.
// reached.tll, how far the player has come, is merged with the stored record
// before it is stored (the higher level, every level solved in either), as
// the desktop game merges it with the file, so a tab opened earlier never
// lowers another tab's progress.
// The stored records are read as soon as this script runs, while the
// game's code and data are still on their way; they are put in the folder
// just before the game starts.
(function() {
var folder = '/save';
var stored = null;     // once read: {error, records: [[path, entry], ...]}
var onStored = null;   // what waits for them
// One line for a stored record that is not loaded.
var skip = function(path, why) {
  console.warn('Skipped the stored save ' + String(path) + ': ' + why);
};
// Reads every stored record; a record that cannot be read is skipped with
// one line, and the others load.
var readStore = function() {
  var finish = function(error, records) {
    stored = {error: error, records: records};
    if (onStored) onStored();
  };
  IDBFS.getDB(folder, function(err, db) {
    if (err) return finish(err, []);
    var records = [];
    try {
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      store.openKeyCursor().onsuccess = function(event) {
        var cursor = event.target.result;
        if (!cursor) return;
        var path = cursor.primaryKey;
        var request = store.get(path);
        request.onsuccess = function() { records.push([path, request.result]); };
        request.onerror = function(e) {
          e.preventDefault();  // the transaction goes on with the other records
          skip(path, request.error && request.error.message || 'unreadable');
        };
        cursor.continue();
      };
      transaction.oncomplete = function() { finish(null, records); };
      transaction.onabort = function() {
        finish(transaction.error || new Error('reading was aborted'), []);
      };
    } catch (e) {
      finish(e, []);
    }
  });
};
Module['preInit'] = [].concat(Module['preInit'] || [], function() {
  try {
    readStore();
  } catch (e) {
    stored = {error: e, records: []};
  }
});

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var refuse = function(why) {
    ENV['TESS_STORAGE_FAULT'] = 'the browser refused to store them (' + why + ')';
  };
  try {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    refuse(e && e.message || String(e));
    return;
  }
  // What is wrong with a stored record as a save of the folder, or ''. The
  // game keeps plain files in it and nothing else.
  var wrongWith = function(path, entry) {
    if (typeof path !== 'string' || !/^\/save\/[^/]+$/.test(path) || /\/\.\.?$/.test(path))
      return 'not a file of ' + folder;
    if (!entry || typeof entry !== 'object' || typeof entry.mode !== 'number') return 'no file';
    if (FS.isDir(entry.mode)) return 'a folder, not a file';
    if (!FS.isFile(entry.mode)) return 'not a plain file';
    if (!ArrayBuffer.isView(entry.contents)) return 'its contents are not bytes';
    if (!(entry.timestamp instanceof Date) || isNaN(entry.timestamp.getTime())) return 'no valid time';
    return '';
  };
  // Puts a stored save into the folder. A record the game cannot have
  // written is skipped with one line: the other files load, and the game's
  // next save of that file replaces it.
  var load = function(path, entry) {
    var why = wrongWith(path, entry);
    if (!why) {
      try {
        var bytes = new Uint8Array(entry.contents.buffer, entry.contents.byteOffset,
                                   entry.contents.byteLength);
        FS.writeFile(path, bytes, {canOwn: true});
        FS.chmod(path, entry.mode);
        FS.utime(path, entry.timestamp, entry.timestamp);
      } catch (e) {
        why = e.message || 'error ' + e.errno;
        try { FS.unlink(path); } catch (e2) { /* never written */ }
      }
    }
    if (why) skip(path, why);
  };
  // Reading the folder also opened the database, which later saves reuse.
  addRunDependency('saves');
  var put = function() {
    var err = stored.error;
    if (err) refuse(err.message || String(err));
    else stored.records.forEach(function(record) { load(record[0], record[1]); });
    stored = null;
    performance.mark('saves read');
    removeRunDependency('saves');
  };
  if (stored) put(); else onStored = put;

  var waiting = {};  // paths saved here and not yet handed to the database
  var reported = false;
  var fault = function(err) {
    if (reported) return;
    reported = true;
    if (Module['onStorageFault']) Module['onStorageFault'](err && err.message || String(err));
  };
  // reached.tll's text: the highest level reached, then one mark a level.
  var progressFile = folder + '/reached.tll';
  var readProgress = function(bytes) {
    var m = /^\s*(\d+)\s+([.s]{80})\s*$/.exec(new TextDecoder().decode(bytes));
    return m && +m[1] >= 1 && +m[1] <= 80 ? {reached: +m[1], marks: m[2]} : null;
  };
  // The local entry merged with the stored one; the local file takes it too.
  var mergeProgress = function(entry, stored) {
    var mine = readProgress(entry.contents);
    var theirs = stored && stored.contents && readProgress(stored.contents);
    if (!mine || !theirs) return entry;
    var marks = '';
    for (var i = 0; i < 80; i++)
      marks += mine.marks[i] === 's' || theirs.marks[i] === 's' ? 's' : '.';
    var text = Math.max(mine.reached, theirs.reached) + '\n' + marks + '\n';
    var contents = new TextEncoder().encode(text);
    try { FS.writeFile(progressFile, contents); } catch (e) {}
    return {timestamp: entry.timestamp, mode: entry.mode, contents: contents};
  };
  // Hands the waiting files to one transaction, committed at once.
  var flush = function() {
    var paths = Object.keys(waiting);
    if (paths.length === 0 || ENV['TESS_STORAGE_FAULT']) return;
    waiting = {};
    IDBFS.getDB(folder, function(err, db) {
      if (err) return fault(err);
      try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        // Committed once no read of a stored record is still to be answered.
        var reading = 0;
        var commit = function() { if (reading === 0 && transaction.commit) transaction.commit(); };
        paths.forEach(function(path) {
          IDBFS.loadLocalEntry(path, function(err, entry) {
            if (err) return;  // a file gone since is no save
            if (path !== progressFile) return store.put(entry, path);
            reading++;
            var request = store.get(path);
            request.onsuccess = function() {
              store.put(mergeProgress(entry, request.result), path);
              reading--;
              commit();
            };
          });
        });
        transaction.oncomplete = function() { if (Module['onSaved']) Module['onSaved'](); };
        transaction.onabort = function() { fault(transaction.error); };
        commit();
      } catch (e) {
        fault(e);
      }
    });
  };
  var rename = FS.rename;
  FS.rename = function(from, to) {
    rename(from, to);
    if (String(to).indexOf(folder + '/') === 0) {
      waiting[to] = true;
      flush();
    }
  };
  // A page being closed or hidden may not come back: nothing waits then.
  window.addEventListener('pagehide', flush);
  document.addEventListener('visibilitychange', function() {
    if (document.hidden) flush();
  });
});
})();
