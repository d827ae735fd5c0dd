// page.js -- the page around the game: the data download with progress, the
// level music in the background, the "press any key" start, the layout of the
// picture and the touch controls, game controllers, fullscreen and mute, the
// offline copy, the pause when the page is left, and the state after quitting.
"use strict";

var Module = (function () {
  var canvas = document.getElementById("canvas");
  var panel = document.getElementById("panel");
  var message = document.getElementById("message");
  var progress = document.getElementById("progress");
  var again = document.getElementById("again");
  var waiting = document.getElementById("waiting");
  var pad = document.getElementById("pad");
  var state;  // loading, ready, playing, ended, failed (also on the body, for tests)
  setState("loading");
  var touchScreen = ("ontouchstart" in window) || navigator.maxTouchPoints > 0;

  function setState(name) {
    state = name;
    document.body.dataset.state = name;
  }

  function show(text, withProgress) {
    panel.hidden = false;
    message.textContent = text;
    progress.hidden = !withProgress;
  }

  // -- Layout ---------------------------------------------------------------
  // The picture at the largest 4:3 size that leaves the touch controls their
  // room: below it in portrait, beside it left and right in landscape, so they
  // cover neither the playing field nor the HUD along its bottom. Without touch
  // controls the picture fills the window at 4:3.
  var CONTROL_ROWS_PX = 210;     // portrait: the controls' height below the picture
  var CONTROL_COLUMN_PX = 170;   // landscape: each column beside the picture

  function place(element, x, y, w, h) {
    element.style.left = Math.round(x) + "px";
    element.style.top = Math.round(y) + "px";
    element.style.width = Math.round(w) + "px";
    element.style.height = Math.round(h) + "px";
  }

  // Buttons inside a cluster, in units of one D-pad button.
  var MOVE_CLUSTER = { w: 3, h: 4, buttons: {
    careful: [0, 0, 3, 0.8], up: [1, 1, 1, 1], left: [0, 2, 1, 1], right: [2, 2, 1, 1], down: [1, 3, 1, 1] } };
  var ACT_CLUSTER = { w: 3.2, h: 4, buttons: {
    start: [0.7, 0, 1.8, 0.8], a: [1.8, 1.4, 1.4, 1.4], b: [0, 2.4, 1.4, 1.4] } };

  function placeCluster(id, layout, x, y, w, h) {
    var unit = Math.min(64, w / layout.w, h / layout.h);
    var left = x + (w - unit * layout.w) / 2, top = y + (h - unit * layout.h) / 2;
    Object.keys(layout.buttons).forEach(function (name) {
      var b = layout.buttons[name];
      var button = document.querySelector('#' + id + ' [data-pad="' + name + '"]');
      place(button, left + b[0] * unit + 2, top + b[1] * unit + 2, b[2] * unit - 4, b[3] * unit - 4);
    });
  }

  function layout() {
    var w = window.innerWidth, h = window.innerHeight;
    var tools = document.getElementById("tools");
    var picture, portrait = h >= w;
    if (pad.hidden) {
      var width = Math.min(w, h * 4 / 3);
      picture = { w: width, h: width * 3 / 4 };
      picture.x = (w - picture.w) / 2;
      picture.y = (h - picture.h) / 2;
    } else if (portrait) {
      var pw = Math.max(0, Math.min(w, (h - CONTROL_ROWS_PX) * 4 / 3));
      picture = { x: (w - pw) / 2, y: 0, w: pw, h: pw * 3 / 4 };
      var below = h - picture.h;
      placeCluster("move", MOVE_CLUSTER, 0, picture.h + 56, w / 2, below - 56);
      placeCluster("act", ACT_CLUSTER, w / 2, picture.h + 56, w / 2, below - 56);
    } else {
      var lw = Math.max(0, Math.min(w - 2 * CONTROL_COLUMN_PX, h * 4 / 3));
      picture = { x: (w - lw) / 2, y: (h - lw * 3 / 4) / 2, w: lw, h: lw * 3 / 4 };
      var side = picture.x;
      placeCluster("move", MOVE_CLUSTER, 0, 56, side, h - 56);
      placeCluster("act", ACT_CLUSTER, w - side, 56, side, h - 56);
    }
    // Custom properties, since the game's GLUT clears the canvas's own sizes.
    var root = document.documentElement.style;
    root.setProperty("--picture-x", Math.round(picture.x) + "px");
    root.setProperty("--picture-y", Math.round(picture.y) + "px");
    root.setProperty("--picture-w", Math.round(picture.w) + "px");
    root.setProperty("--picture-h", Math.round(picture.h) + "px");
    // The page's own buttons go where the picture leaves room: among the
    // touch controls or in the letterbox. Where there is none, they sit in the
    // window's corner over the picture only while the mouse moves or one of
    // them has the keyboard's focus.
    var room = Math.max(picture.x, picture.y) >= 64;
    toolsOverPicture = pad.hidden && !room;
    tools.style.top = (!pad.hidden && portrait ? picture.h + 4 : 8) + "px";
    showTools();
  }

  var toolsOverPicture = false, toolsTimer = null;

  function showTools() {
    var tools = document.getElementById("tools");
    clearTimeout(toolsTimer);
    tools.classList.remove("away");
    if (toolsOverPicture && !tools.contains(document.activeElement))
      toolsTimer = setTimeout(function () { tools.classList.add("away"); }, 2500);
  }

  // -- Data -----------------------------------------------------------------
  // eggwalk.data holds every file the game needs before its first level,
  // expanded by unpack.js off this thread; each level's track follows it in
  // level order, and a level waits on its card until its own has arrived.
  var manifestReady = fetchManifest();

  // The list of the data's files: their paths and sizes, the stream's length,
  // and the level tracks that follow it. A missing or malformed list is named
  // as such, not left to a JSON parser's words.
  async function fetchManifest() {
    var response = await fetch("eggwalk-data.json");
    if (!response.ok) throw new Error("eggwalk-data.json: " + response.status + " " + response.statusText);
    var manifest = null;
    try {
      manifest = JSON.parse(await response.text());
    } catch (e) {
      // Said below, in the page's words.
    }
    function isFileList(list) {
      return Array.isArray(list) && list.every(function (entry) {
        return Array.isArray(entry) && typeof entry[0] == "string" && Number.isInteger(entry[1]) && entry[1] >= 0;
      });
    }
    var listed = manifest && typeof manifest.bytes == "number" && isFileList(manifest.files) && isFileList(manifest.music);
    if (!listed) throw new Error("eggwalk-data.json is not the list of the game's data files");
    return manifest;
  }

  // Starts at once, beside the game's code; the files wait for the game's
  // file system, which exists from the game's preRun on.
  function unpackData() {
    return manifestReady.then(function (manifest) {
      return new Promise(function (resolve, reject) {
        var worker = new Worker("unpack.js");
        var files = [];
        worker.onmessage = function (event) {
          var m = event.data;
          if (m.error) return reject(new Error(m.error));
          if (m.path !== undefined) files.push(m);
          if (m.received !== undefined) progress.value = Math.min(1, m.received / manifest.bytes);
          if (m.done) {
            worker.terminate();
            resolve({ manifest: manifest, files: files, received: m.received });
          }
        };
        worker.onerror = function (event) { reject(new Error(event.message)); };
        worker.postMessage({ url: "eggwalk.data", files: manifest.files });
      });
    });
  }

  var dataReady = unpackData();
  dataReady.catch(function () {});  // reported once the game asks for its data

  function noWebGL2() {
    setState("failed");
    show("Eggwalk needs WebGL 2, which this browser does not offer or has switched off. " +
         "Try a current Firefox, Chrome or Safari, or turn on hardware acceleration.", false);
  }

  function writeFile(module, path, data) {
    var slash = path.lastIndexOf("/");
    var folder = path.slice(0, slash);
    if (folder) module.FS.createPath("/", folder, true, true);
    module.FS.createDataFile("/" + folder, path.slice(slash + 1), data, true, false, true);
  }

  var music = { queue: [], waiters: {}, waitingFor: null };

  // Fetches the level tracks one after the other, a track a level waits for
  // first; a track that fails is tried again a few seconds later.
  async function fetchMusic(module) {
    while (music.queue.length) {
      var path = music.queue[0];
      var bytes = null;
      try {
        var response = await fetch("music/" + path.slice(path.lastIndexOf("/") + 1));
        if (response.ok) bytes = new Uint8Array(await response.arrayBuffer());
      } catch (e) {
        bytes = null;
      }
      if (!bytes) {
        await new Promise(function (resolve) { setTimeout(resolve, 3000); });
        continue;
      }
      music.queue.splice(music.queue.indexOf(path), 1);
      writeFile(module, path, bytes);
      (music.waiters[path] || []).forEach(function (callback) { callback(bytes); });
      delete music.waiters[path];
      if (music.waitingFor == path) {
        music.waitingFor = null;
        waiting.hidden = true;
      }
    }
  }

  // Called by the game's mixer (library_eggwalk.js) for a sound file that is
  // not there: true if it is a level track on its way, whose bytes go to the
  // callback when they arrive. Until then the level card says so, and neither
  // Space nor Go on the touch pad nor a controller's A starts the level.
  function whenTrackArrives(fsPath, callback) {
    var path = fsPath.replace(/^\//, "");
    var at = music.queue.indexOf(path);
    if (at < 0) return false;
    music.queue.splice(at, 1);
    music.queue.splice(music.queue.length ? 1 : 0, 0, path);
    (music.waiters[path] = music.waiters[path] || []).push(callback);
    music.waitingFor = path;
    waiting.textContent = "This level's music is still on its way. The level starts once it has arrived.";
    waiting.hidden = false;
    return true;
  }

  // The site works offline once visited: a service worker keeps a copy. It is
  // set up once the prompt shows, so it never competes with the first download
  // (its own requests for those files are answered by the browser's cache),
  // and the level tracks are fetched once it is in charge, through it, so each
  // arrives once and is kept. Without one, they come all the same.
  function offlineCopy() {
    if (!("serviceWorker" in navigator)) return Promise.resolve();
    var inCharge = new Promise(function (resolve) {
      if (navigator.serviceWorker.controller) return resolve();
      navigator.serviceWorker.addEventListener("controllerchange", resolve);
      setTimeout(resolve, 5000);
    });
    navigator.serviceWorker.register("sw.js").catch(function (error) {
      console.warn("No offline copy: " + error.message);
    });
    return inCharge;
  }

  // -- Start, keys and the end ----------------------------------------------
  // The run is over: the next key the player presses (not the one that ended
  // it, nor its repeats) or the button starts afresh.
  function end(text) {
    show(text, false);
    again.hidden = false;
    setTimeout(function () { setState("ended"); }, 400);
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  function start() {
    // The trial context is made only now, when the game is about to make its
    // own: setting one up can hold the page for a second, or more in software.
    if (!hasWebGL2()) return noWebGL2();
    setState("playing");
    panel.hidden = true;
    canvas.focus();
    module.startedAt = performance.now();
    module.callMain([]);
  }

  // Runs before the game sees the key: arrows and Space belong to the game,
  // never to scrolling the page, and Space does not start a level whose music
  // has not arrived.
  function screenKeys(event) {
    if ([32, 37, 38, 39, 40].indexOf(event.keyCode) >= 0) event.preventDefault();
    if (event.keyCode == 32 && music.waitingFor) event.stopImmediatePropagation();
  }

  // A game controller, which the game reads itself through the Gamepad API,
  // does not start a level waiting for its music either: while one waits, the
  // pads the game reads show A and Start (the standard layout's 0 and 9) let go.
  var CONTROLLER_GO_BUTTONS = [0, 9];
  var RELEASED = { pressed: false, touched: false, value: 0 };

  function withGoLetGo(controller) {
    var buttons = Array.prototype.slice.call(controller.buttons);
    CONTROLLER_GO_BUTTONS.forEach(function (i) { if (i < buttons.length) buttons[i] = RELEASED; });
    return { id: controller.id, index: controller.index, connected: controller.connected, mapping: controller.mapping,
             timestamp: controller.timestamp, axes: controller.axes, buttons: buttons };
  }

  function holdBackControllerGo() {
    if (!navigator.getGamepads) return;
    var readControllers = navigator.getGamepads.bind(navigator);
    navigator.getGamepads = function () {
      var controllers = readControllers();
      if (!music.waitingFor) return controllers;
      return Array.prototype.map.call(controllers, function (c) { return c && withGoLetGo(c); });
    };
  }

  function onAnyKey(event) {
    // Enter on the page's own buttons presses them.
    if (event.target && event.target.closest && event.target.closest("#tools")) return;
    if (state == "ready") {
      event.preventDefault();
      start();
    } else if (state == "ended") {
      event.preventDefault();
      location.reload();
    }
  }

  // A hidden page or one that lost the focus pauses play (the game decides
  // whether play is on); the pause waits for P when the player is back.
  function playerAway() {
    if (state == "playing" && module._eggwalk_player_away) module._eggwalk_player_away();
  }

  // -- Touch controls --------------------------------------------------------
  // A virtual game controller: what is held goes to the game as one pad state,
  // which the game maps onto the screens' keys as it does a real pad's.
  // The game's pad bits (eggwalk_set_touch_pad): the careful step is a shoulder.
  var PAD_BITS = { up: 1, down: 2, left: 4, right: 8, a: 16, b: 32, start: 256, careful: 512 };
  var padHeld = 0;

  function sendPad() {
    var held = padHeld;
    // A level waiting for its music is not started from the pad either.
    if (music.waitingFor) held &= ~(PAD_BITS.a | PAD_BITS.start);
    if (module._eggwalk_set_touch_pad) module._eggwalk_set_touch_pad(held, 0, 0);
  }

  function setUpPad() {
    if (!touchScreen) return;
    pad.hidden = false;
    pad.querySelectorAll("button").forEach(function (button) {
      var bit = PAD_BITS[button.dataset.pad];
      function release() {
        button.classList.remove("held");
        padHeld &= ~bit;
        sendPad();
      }
      button.addEventListener("pointerdown", function (event) {
        event.preventDefault();
        if (state != "playing") return onAnyKey(event);  // a tap that starts is not a button
        button.classList.add("held");
        padHeld |= bit;
        sendPad();
      });
      ["pointerup", "pointercancel", "pointerleave"].forEach(function (name) {
        button.addEventListener(name, release);
      });
    });
  }

  // -- Fullscreen and sound --------------------------------------------------
  var fullscreenButton = document.getElementById("fullscreen");
  var muteButton = document.getElementById("mute");
  var MUTED_KEY = "eggwalk.muted";

  function toggleFullscreen() {
    if (document.fullscreenElement) return document.exitFullscreen();
    var root = document.documentElement;
    if (!root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: "hide" }).then(function () {
      // A phone turns to landscape where the browser allows it.
      if (touchScreen && screen.orientation && screen.orientation.lock)
        screen.orientation.lock("landscape").catch(function () {});
    }, function () {});
  }

  function showFullscreen() {
    var on = !!document.fullscreenElement;
    fullscreenButton.setAttribute("aria-pressed", String(on));
  }

  function readMuted() {
    try {
      return localStorage.getItem(MUTED_KEY) == "1";
    } catch (e) {
      return false;
    }
  }

  function setMuted(muted) {
    try {
      localStorage.setItem(MUTED_KEY, muted ? "1" : "0");
    } catch (e) {
      // Private windows may refuse storage: the choice lasts for this visit.
    }
    muteButton.setAttribute("aria-pressed", String(muted));
    module.muted = muted;
    if (module.setMuted) module.setMuted(muted);
  }

  // Game controllers: the game reads them itself (SDL's joystick, the
  // browser's Gamepad API). While one is connected the on-screen pad hides,
  // and a button on it starts the game (or a new run) as a key does.
  function connectedController() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; i++) {
      if (pads[i] && pads[i].connected !== false) return pads[i];
    }
    return null;
  }

  var controllerButtonHeld = false;
  function watchControllers() {
    var controller = connectedController();
    var hide = !touchScreen || controller !== null;
    if (pad.hidden != hide) {
      pad.hidden = hide;
      layout();
    }
    var held = controller !== null && Array.prototype.some.call(controller.buttons, function (button) {
      return typeof button == "object" ? button.pressed : button > 0;
    });
    if (held && !controllerButtonHeld) onAnyKey({ preventDefault: function () {} });
    controllerButtonHeld = held;
  }

  var module = {
    canvas: canvas,
    muted: false,
    whenTrackArrives: whenTrackArrives,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    preRun: [function () {
      module.addRunDependency("eggwalk-data");
      dataReady.then(function (data) {
        data.files.forEach(function (file) { writeFile(module, file.path, file.data); });
        module.downloadedBytes = data.received;
        music.queue = data.manifest.music.map(function (entry) { return entry[0]; });
        module.removeRunDependency("eggwalk-data");
      }, function (error) {
        setState("failed");
        show("The game's data could not be loaded (" + error.message + "). Reload the page to try again.", false);
      });
    }],
    onRuntimeInitialized: function () {
      module.promptAt = performance.now();
      setState("ready");
      show(touchScreen ? "Tap to start" : "Press any key to start", false);
      offlineCopy().then(function () { fetchMusic(module); });
    },
    onQuit: function () {
      end("Thanks for playing!");
    },
    onAbort: function (what) {
      setState("ended");
      show("The game stopped: " + what, false);
    },
  };

  // A game that stops on an error (a missing file, say) says so; its message
  // is in the console. A key or the button then starts afresh.
  window.addEventListener("error", function (event) {
    if (state != "playing") return;
    end("The game stopped: " + ((event.error && event.error.message) || event.message));
  });
  again.addEventListener("click", function () { location.reload(); });
  window.addEventListener("keydown", screenKeys, true);
  window.addEventListener("keydown", onAnyKey);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState == "hidden") playerAway();
  });
  window.addEventListener("blur", playerAway);
  panel.addEventListener("pointerdown", onAnyKey);
  fullscreenButton.addEventListener("click", toggleFullscreen);
  document.addEventListener("fullscreenchange", showFullscreen);
  muteButton.addEventListener("click", function () { setMuted(!module.muted); });
  setMuted(readMuted());
  setUpPad();
  holdBackControllerGo();
  window.addEventListener("resize", layout);
  window.addEventListener("pointermove", showTools);
  document.getElementById("tools").addEventListener("focusin", showTools);
  document.getElementById("tools").addEventListener("focusout", function () { setTimeout(showTools, 0); });
  layout();
  setInterval(watchControllers, 100);

  show("Loading…", true);
  var script = document.createElement("script");
  script.src = "eggwalk.js";
  // The game's runtime sends its notices to module.printErr, but newer
  // emscripten prints its GL emulation notice as the script runs, before it
  // has read printErr, straight to console.error: until the script has run,
  // such notices go to printErr too.
  var consoleError = console.error;
  console.error = function () { module.printErr(Array.prototype.join.call(arguments, " ")); };
  function restoreConsole() { console.error = consoleError; }
  script.addEventListener("load", restoreConsole);
  script.addEventListener("error", restoreConsole);
  document.body.appendChild(script);
  return module;
})();
