// The page's side of the web build: where the save lives, when it is written to the browser's
// storage, audio that browsers keep muted until a tap, pausing while the page is hidden, and
// `window.rrGame`, a read-only view for the end-to-end test and for measuring.
//
// Loaded before rebirth-road.js, which picks up the `Module` defined here. The program's script is
// minified: the page reaches its runtime only through Module (Module.FS, Module.SDL2), and every
// property it uses of those is named in web/closure-externs.js.
(function () {
  'use strict';

  // The preference file lives here (the game is started with --data-dir SAVE_DIR). The folder is
  // IndexedDB-backed: its files are read back from the browser's storage before the game starts
  // and written to it after every save.
  var SAVE_DIR = '/save';
  // Where the pack's game files are written (the font goes to /font/jp.ttf, where the web build
  // of the game looks for it).
  var ASSETS_DIR = '/assets';

  var canvas = document.getElementById('canvas');
  var statusLine = document.getElementById('status');
  var started = performance.now();

  var perf = {
    firstFrameMs: null,   // from navigation start to the end of the first game frame
    packMs: null,         // when the game's files were in place
    runtimeMs: null,      // when the program was compiled and ready, just before main()
    frames: 0,
    frameMs: [],          // main-thread time of the last frames, oldest first
    frameGapMs: [],       // from one frame's start to the next one's, for the same frames
    persisted: 0,         // completed writes of the save folder to IndexedDB
    persistErrors: 0,
  };
  var FRAME_WINDOW = 600;
  var frameStart = 0;
  var lastFrameStart = 0;
  var lastMessage = '';

  function setStatus(text) {
    if (!statusLine) return;
    statusLine.textContent = text || '';
    statusLine.hidden = !text;
  }

  // --- the save ----------------------------------------------------------------------------
  // IDBFS writes every changed file of the folder in one IndexedDB transaction, which commits
  // whole or not at all; so a tab closed or killed mid-write leaves the previous write intact,
  // and the folder in the browser always holds some complete state of the preference files
  // (the store's own temporary-file-and-rename protocol then picks the good one, as on disk).
  var syncing = false;
  var again = false;
  var readyToPersist = false;

  var scheduled = false;
  var retries = 0;

  // Writes the folder out once the current frame is over: a save renames twice (the old file
  // to the backup, then the new one into place), and only between frames is the folder whole.
  // Between frames the game runs no code, so the sync reads a consistent set of files.
  function persist() {
    if (!readyToPersist || scheduled) return;
    scheduled = true;
    setTimeout(function () {
      scheduled = false;
      persistNow();
    }, 0);
  }

  function persistNow() {
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        perf.persistErrors++;
        console.error('rebirth-road: could not write the save to IndexedDB:', err);
        // Retried a few times (storage can be briefly busy); the files stay in memory meanwhile.
        if (retries++ < 3) again = true;
      } else {
        retries = 0;
        perf.persisted++;
      }
      if (again) { again = false; persist(); }
    });
  }

  function inSaveDir(path) {
    return typeof path === 'string' && (path === SAVE_DIR || path.indexOf(SAVE_DIR + '/') === 0);
  }

  function mountSave() {
    Module.FS.mkdir(SAVE_DIR);
    Module.FS.mount(Module.FS.filesystems.IDBFS, {}, SAVE_DIR);
    // A save is complete once the store renames its new file into place; that is the moment to
    // write the folder out. Wrapping FS.rename catches every save, whoever makes it.
    var rename = Module.FS.rename;
    Module.FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      if (inSaveDir(to)) persist();
      return result;
    };
    Module.addRunDependency('rr-save');
    Module.FS.syncfs(true, function (err) {
      if (err) {
        // Nothing stored yet reads back fine; an error means the storage is unusable (private
        // mode on some browsers). The game still runs; its saves last until the page closes.
        console.error('rebirth-road: could not read the save from IndexedDB:', err);
      }
      readyToPersist = !err;
      Module.removeRunDependency('rr-save');
    });
  }

  // --- the game's files ---------------------------------------------------------------------
  // One gzip-compressed pack (web/pack_assets.py), fetched as soon as the page runs, alongside
  // the program, and inflated by the browser. Its files are written into the program's file
  // system before the game starts.
  var PACK = 'rebirth-road.data';
  var PACK_MAGIC = 'RRPACK1\n';

  function inflate(bytes) {
    // A server may already have undone the compression (one that serves .data with a gzip
    // Content-Encoding of its own); gzip data starts with 1f 8b.
    if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) return Promise.resolve(bytes);
    if (typeof DecompressionStream === 'undefined') {
      return Promise.reject(new Error('this browser cannot inflate gzip (no DecompressionStream)'));
    }
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }

  var packLoad = fetch(PACK, { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) throw new Error(PACK + ': HTTP ' + response.status);
    return response.arrayBuffer();
  }).then(function (b) { return inflate(new Uint8Array(b)); });

  function unpack(bytes) {
    var magic = new TextDecoder().decode(bytes.subarray(0, PACK_MAGIC.length));
    if (magic !== PACK_MAGIC) throw new Error(PACK + ' is not a pack of this game');
    var at = PACK_MAGIC.length;
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var indexLength = view.getUint32(at, true);
    at += 4;
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(at, at + indexLength)));
    at += indexLength;
    index.forEach(function (entry) {
      var path = entry[0];
      var size = entry[1];
      if (at + size > bytes.length) throw new Error(PACK + ' ends inside ' + path);
      Module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      Module.FS.writeFile(path, bytes.subarray(at, at + size), { canOwn: false });
      at += size;
    });
  }

  function loadPack() {
    Module.addRunDependency('rr-pack');
    packLoad.then(function (bytes) {
      unpack(bytes);
      perf.packMs = performance.now();
      Module.removeRunDependency('rr-pack');
    }).catch(function (e) {
      console.error('rebirth-road: could not load the game\'s files:', e);
      Module.onAbort('the game\'s files: ' + (e && e.message ? e.message : e));
    });
  }

  // --- the program ------------------------------------------------------------------------
  // Fetched and compiled from here, while the browser is still loading and parsing the
  // program's script, instead of after it: the script then only instantiates the compiled
  // module (Module.instantiateWasm below).
  var WASM = 'rebirth-road.wasm';
  var wasmCompile = (function () {
    var fetched = fetch(WASM, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(WASM + ': HTTP ' + response.status);
      return response;
    });
    function fromBytes() {
      return fetched.then(function (r) { return r.clone().arrayBuffer(); })
        .then(function (bytes) { return WebAssembly.compile(bytes); });
    }
    if (typeof WebAssembly.compileStreaming !== 'function') return fromBytes();
    // Streaming compilation needs the server to say application/wasm; without it, the bytes.
    return fetched.then(function (r) { return WebAssembly.compileStreaming(r.clone()); })
      .catch(fromBytes);
  })();

  function instantiateWasm(imports, receiveInstance) {
    wasmCompile.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        receiveInstance(instance, module);
      });
    }).catch(function (e) {
      console.error('rebirth-road: could not load the program:', e);
      Module.onAbort('the program: ' + (e && e.message ? e.message : e));
    });
    return {};  // the exports arrive through receiveInstance
  }

  // --- audio -------------------------------------------------------------------------------
  // Browsers start audio suspended until a user gesture. SDL resumes on touchstart, which
  // mobile browsers do not count as one; touchend, pointerup, click and keys do.
  var hidden = document.visibilityState === 'hidden';

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  function resumeAudio() {
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !hidden) ctx.resume();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });

  // --- hidden pages ------------------------------------------------------------------------
  // A hidden page stops its frames and its sound; the game's clock caps the gap when it comes
  // back, so no game time passes while hidden. The save is written out as the page goes.
  document.addEventListener('visibilitychange', function () {
    hidden = document.visibilityState === 'hidden';
    var ctx = audioContext();
    if (hidden) {
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      lastFrameStart = 0;  // the pause is no frame interval
      if (ctx && ctx.state === 'running') ctx.suspend();
      persist();
    } else {
      if (Module.resumeMainLoop) Module.resumeMainLoop();
      resumeAudio();
    }
  });
  window.addEventListener('pagehide', persist);

  // --- offline ------------------------------------------------------------------------------
  // The service worker (sw.js) keeps this build's files, so the next visit starts without the
  // network. Registered once the page has loaded, so that it does not compete with the first
  // visit's downloads; it fetches every file again for its cache (the HTTP cache's copy where
  // the server confirms it is current). A page from file://, or over plain http from a host
  // other than localhost, has no workers.
  var offline = { supported: 'serviceWorker' in navigator, error: null };
  if (offline.supported) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        offline.error = String(e && e.message ? e.message : e);
        console.warn('rebirth-road: no offline copy:', offline.error);
      });
    });
  }

  // --- the safe area --------------------------------------------------------------------------
  // The screen's safe area, from the CSS insets (index.html's probe element; the page asks for
  // the whole screen with viewport-fit=cover), passed to the game in the canvas's pixels before
  // main() and again when they change (rotation), so that widgets anchored to an edge keep clear
  // of notches and rounded corners. `?safe=TOP,RIGHT,BOTTOM,LEFT` (CSS pixels) sets them instead,
  // for browsers that have no notch to emulate (the browser test).
  var safeProbe = document.getElementById('safe-area-probe');
  var safeGiven = (function () {
    var text = new URLSearchParams(window.location.search).get('safe');
    if (text === null) return null;
    var insets = text.split(',').map(Number);
    if (insets.length !== 4 || !insets.every(function (v) { return isFinite(v) && v >= 0; })) {
      console.error('rebirth-road: ?safe= takes four distances in CSS pixels, ' +
                    'TOP,RIGHT,BOTTOM,LEFT, not "' + text + '"; the screen\'s own are used');
      return null;
    }
    return insets;
  })();
  var safeShown = '';

  function safeInsets() {
    if (safeGiven) return safeGiven;
    if (!safeProbe) return [0, 0, 0, 0];
    var style = window.getComputedStyle(safeProbe);
    return [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft]
      .map(function (v) { return parseFloat(v) || 0; });
  }

  function passSafeArea() {
    // The program's exports exist as the script runs, but work only once it is initialised.
    if (perf.runtimeMs === null) return;
    var css = safeInsets();
    var dpr = window.devicePixelRatio || 1;
    var key = css.join(',') + '@' + dpr;
    if (key === safeShown) return;
    Module._rr_set_safe_area(css[0] * dpr, css[1] * dpr, css[2] * dpr, css[3] * dpr);
    safeShown = key;
    window.rrGame.safeArea = { top: css[0], right: css[1], bottom: css[2], left: css[3] };
  }
  window.addEventListener('resize', passSafeArea);
  window.addEventListener('orientationchange', passSafeArea);

  // --- the command line --------------------------------------------------------------------
  // `?scene=NAME` starts in that scene (`--scene NAME`), e.g. ?scene=debug_battle; without it the
  // game starts where it always does. The game checks the name: one it does not know ends the
  // run with a message naming it, which the page shows as its error.
  function startArguments() {
    var args = ['--data-dir', SAVE_DIR, '--assets', ASSETS_DIR];
    var scene = new URLSearchParams(window.location.search).get('scene');
    if (scene !== null) args.push('--scene', scene);
    return args;
  }

  // --- the module --------------------------------------------------------------------------
  var Module = window.Module = {
    canvas: canvas,
    arguments: startArguments(),
    instantiateWasm: instantiateWasm,
    preRun: [loadPack, mountSave],
    onRuntimeInitialized: function () {
      perf.runtimeMs = performance.now();
      passSafeArea();
    },
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.warn(text);
      if (/^rebirth-road: /.test(text)) lastMessage = text;
    },
    // The game ended (an error it reported, or the back key in a developer scene).
    onExit: function (code) {
      if (code !== 0) {
        setStatus('エラーが発生しました。再読み込みしてください。');
        window.rrGame.error = 'exit ' + code + (lastMessage ? ': ' + lastMessage : '');
      }
    },
    setStatus: function (text) { if (text) setStatus('読み込み中… ' + text); },
    monitorRunDependencies: function () {},
    onAbort: function (what) {
      setStatus('エラーが発生しました。再読み込みしてください。');
      window.rrGame.error = String(what);
    },
    preMainLoop: function () {
      frameStart = performance.now();
      if (lastFrameStart) {
        perf.frameGapMs.push(frameStart - lastFrameStart);
        if (perf.frameGapMs.length > FRAME_WINDOW) perf.frameGapMs.shift();
      }
      lastFrameStart = frameStart;
    },
    postMainLoop: function () {
      var end = performance.now();
      if (perf.frames === 0) {
        perf.firstFrameMs = end;
        setStatus('');
      }
      perf.frames++;
      perf.frameMs.push(end - frameStart);
      if (perf.frameMs.length > FRAME_WINDOW) perf.frameMs.shift();
    },
  };

  window.rrGame = {
    perf: perf,
    offline: offline,
    saveDir: SAVE_DIR,
    error: null,
    loadStartMs: started,
    // The safe-area insets last given to the game, in CSS pixels.
    safeArea: null,
    // The files of the save folder as text, by name, as the game last wrote them.
    saveFiles: function () {
      var files = {};
      if (!Module.FS) return files;
      Module.FS.readdir(SAVE_DIR).forEach(function (name) {
        var path = SAVE_DIR + '/' + name;
        if (Module.FS.isFile(Module.FS.stat(path).mode)) {
          files[name] = Module.FS.readFile(path, { encoding: 'utf8' });
        }
      });
      return files;
    },
    persisting: function () { return scheduled || syncing || again; },
    // Hands the session's rolling record (it replays this visit: --replay FILE) over as a
    // download, for a bug report. False when the game keeps none.
    downloadRecord: function () {
      if (!Module._rr_session_record || !Module._rr_session_record()) return false;
      var bytes = Module.FS.readFile(SAVE_DIR + '/session.rrrec');
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = 'rebirth-road-session.rrrec';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
      return true;
    },
    // What the game last reported of itself (the scene and what a player sees of it), as the
    // game's own JSON; null until the first report.
    state: null,
    onState: function (json) {
      this.state = JSON.parse(json);
    },
  };

  setStatus('読み込み中…');
})();
