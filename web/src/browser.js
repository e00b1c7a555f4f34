// The page's side of the browser build: persistent storage for the preferences folder and links.
mergeInto(LibraryManager.library, {
  $curbsideStorage: {
    folder: null,
    persistent: false,
    pushing: false,
    again: false,
    pushes: 0,
    push: function () {
      if (!curbsideStorage.persistent) return;
      if (curbsideStorage.pushing) {
        curbsideStorage.again = true;
        return;
      }
      curbsideStorage.pushing = true;
      Module.curbsideStorageBusy = true;
      FS.syncfs(false, function (err) {
        curbsideStorage.pushing = false;
        Module.curbsideStorageBusy = curbsideStorage.again;
        if (err) {
          console.error('curbside: the preferences could not be stored in the browser: ' + err);
        } else {
          curbsideStorage.pushes++;
          Module.curbsideStored = curbsideStorage.pushes;
        }
        if (curbsideStorage.again) {
          curbsideStorage.again = false;
          curbsideStorage.push();
        }
      });
    },
  },

  // SDL's audio needs these two at run time, and asks for neither.
  curbside_storage_mount__deps: ['$curbsideStorage', '$autoResumeAudioContext', '$dynCall'],
  curbside_storage_mount: function (folderPtr, ready) {
    const folder = UTF8ToString(folderPtr);
    curbsideStorage.folder = folder;
    FS.mkdirTree(folder);
    const done = function (persistent) {
      curbsideStorage.persistent = persistent;
      Module.curbsideStored = 0;
      {{{ makeDynCall('vi', 'ready') }}}(persistent ? 1 : 0);
    };
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      console.error('curbside: no persistent storage in this browser (' + e + '): preferences last this visit only');
      done(false);
      return;
    }
    FS.syncfs(true, function (err) {
      if (err) {
        console.error('curbside: the stored preferences could not be read (' + err + '): preferences last this visit only');
        done(false);
      } else {
        done(true);
      }
    });
  },

  curbside_storage_push__deps: ['$curbsideStorage'],
  curbside_storage_push: function () {
    curbsideStorage.push();
  },

  // The value of `name` in the page's query, or null; its length in bytes goes to *lengthPtr, so that a
  // NUL inside it reaches the game instead of cutting it short.
  curbside_query_value__deps: ['malloc'],
  curbside_query_value: function (namePtr, lengthPtr) {
    const value = new URLSearchParams(location.search).get(UTF8ToString(namePtr));
    if (value === null) return 0;
    const length = lengthBytesUTF8(value);
    const copy = _malloc(length + 1);
    stringToUTF8(value, copy, length + 1);
    HEAP32[lengthPtr >> 2] = length;
    return copy;
  },

  // The session is over (a script ended, the game quit or could not start): tells the page.
  curbside_session_ended: function (status, frames) {
    if (Module.curbsideEnded) Module.curbsideEnded(status, frames);
  },

  curbside_scene_shown: function (namePtr, frames) {
    if (Module.curbsideSceneShown) Module.curbsideSceneShown(UTF8ToString(namePtr), frames);
  },

  // A short line over the game that fades after a few seconds (the page styles nothing for it).
  curbside_notice: function (textPtr) {
    const note = document.createElement('div');
    note.textContent = UTF8ToString(textPtr);
    note.setAttribute('role', 'status');
    note.style.cssText = 'position:fixed;left:50%;top:12px;transform:translateX(-50%);z-index:10;' +
      'padding:8px 16px;border-radius:8px;background:rgba(20,24,32,0.85);color:#fff;' +
      'font:600 15px sans-serif;pointer-events:none;transition:opacity 0.6s';
    document.body.appendChild(note);
    setTimeout(function () { note.style.opacity = '0'; }, 4000);
    setTimeout(function () { note.remove(); }, 4800);
  },

  // Opens an already checked http(s) link in a new tab, without giving the page a handle on ours.
  curbside_open_link: function (urlPtr) {
    const opened = window.open(UTF8ToString(urlPtr), '_blank', 'noopener,noreferrer');
    return opened === null ? 0 : 1;
  },
});
