// Names shared by the page (glue.js, the browser test) and the program's script, kept by the
// closure compiler that minifies that script (emcc --closure 1): every property named here keeps
// its name wherever it appears, so the page's calls reach the runtime's objects. A name the page
// starts to use must be added here, or closure renames it and the page breaks.
/** @externs */

/** The file system (Module.FS). */
var RRFileSystem = {};
RRFileSystem.mkdir;
RRFileSystem.mkdirTree;
RRFileSystem.rename;
RRFileSystem.writeFile;
RRFileSystem.readFile;
RRFileSystem.readdir;
RRFileSystem.stat;
RRFileSystem.isFile;
RRFileSystem.isDir;
/** What FS.stat gives and FS.writeFile and FS.readFile take. */
RRFileSystem.mode;
RRFileSystem.canOwn;
RRFileSystem.encoding;

/** SDL's state on the module (Module.SDL2): the audio context that the page resumes. */
var RRSdl = {};
RRSdl.audioContext;

/** The page's own object, which the game's bridge (src/app/web/WebBridge.cpp) reports to. */
var RRPage = {};
RRPage.rrGame;
RRPage.stateText;
RRPage.nextNotice;
RRPage.heldNotice;
RRPage.onStoreOpened;
RRPage.canVibrate;
RRPage.vibrate;
RRPage.onLanguage;
