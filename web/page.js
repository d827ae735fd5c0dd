// page.js -- the page around the game: data download with progress, the
// "press any key" start, the touch pad, game controllers, the pause when the
// page is left, and the state after quitting.
"use strict";

var Module = (function () {
  var canvas = document.getElementById("canvas");
  var panel = document.getElementById("panel");
  var message = document.getElementById("message");
  var progress = document.getElementById("progress");
  var again = document.getElementById("again");
  var state;  // loading, ready, playing, ended, failed (also on the body, for tests)
  setState("loading");

  function setState(name) {
    state = name;
    document.body.dataset.state = name;
  }

  function show(text, withProgress) {
    panel.hidden = false;
    message.textContent = text;
    progress.hidden = !withProgress;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  // The list of the data's files: their paths and sizes, and the stream's length.
  async function fetchManifest() {
    var response = await fetch("eggwalk-data.json");
    if (!response.ok) throw new Error("eggwalk-data.json: " + response.status + " " + response.statusText);
    var manifest = null;
    try {
      manifest = JSON.parse(await response.text());
    } catch (e) {
      // Said below, in the page's words.
    }
    var listed = manifest && typeof manifest.bytes == "number" && Array.isArray(manifest.files) &&
      manifest.files.every(function (entry) {
        return Array.isArray(entry) && typeof entry[0] == "string" && Number.isInteger(entry[1]) && entry[1] >= 0;
      });
    if (!listed) throw new Error("eggwalk-data.json is not the list of the game's data files");
    return manifest;
  }

  // The data folder, as one gzip stream of the files listed in the manifest,
  // expanded into the game's file system exactly as they are on the desktop.
  async function loadData(module) {
    var manifest = await fetchManifest();
    var response = await fetch("eggwalk.data");
    if (!response.ok) throw new Error("eggwalk.data: " + response.status);
    var reader = response.body.getReader();
    var received = 0;
    var counted = new ReadableStream({
      async pull(controller) {
        var part = await reader.read();
        if (part.done) return controller.close();
        received += part.value.length;
        progress.value = Math.min(1, received / manifest.bytes);
        controller.enqueue(part.value);
      }
    });
    var data = new Uint8Array(await new Response(counted.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer());
    var at = 0;
    manifest.files.forEach(function (entry) {
      var path = entry[0], size = entry[1];
      var slash = path.lastIndexOf("/");
      var folder = path.slice(0, slash);
      if (folder) module.FS.createPath("/", folder, true, true);
      module.FS.createDataFile("/" + folder, path.slice(slash + 1), data.subarray(at, at + size), true, false, true);
      at += size;
    });
    if (at != data.length) throw new Error("eggwalk.data does not match its manifest");
    module.downloadedBytes = received;
  }

  // The run is over: the next key the player presses (not the one that ended
  // it, nor its repeats) or the button starts afresh.
  function end(text) {
    show(text, false);
    again.hidden = false;
    setTimeout(function () { setState("ended"); }, 400);
  }

  function start() {
    setState("playing");
    panel.hidden = true;
    canvas.focus();
    module.startedAt = performance.now();
    module.callMain([]);
  }

  function stopPageKeys(event) {
    // Arrows and space belong to the game, never to scrolling the page.
    if ([32, 37, 38, 39, 40].indexOf(event.keyCode) >= 0) event.preventDefault();
  }

  function onAnyKey(event) {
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

  // On-screen pad: each button sends the key events a keyboard would,
  // repeating while held.
  function keyEvent(type, code) {
    var event = new KeyboardEvent(type, { bubbles: true, cancelable: true });
    Object.defineProperty(event, "keyCode", { get: function () { return code; } });
    Object.defineProperty(event, "which", { get: function () { return code; } });
    window.dispatchEvent(event);
  }

  var touchScreen = ("ontouchstart" in window) || navigator.maxTouchPoints > 0;
  var touchPad = document.getElementById("pad");

  function setUpPad() {
    if (!touchScreen) return;
    touchPad.hidden = false;
    document.querySelectorAll("#pad button").forEach(function (button) {
      var code = Number(button.dataset.key);
      var repeat = null;
      function release() {
        if (repeat === null) return;
        clearInterval(repeat);
        repeat = null;
        keyEvent("keyup", code);
      }
      button.addEventListener("pointerdown", function (event) {
        event.preventDefault();
        if (state != "playing") return onAnyKey(event);  // a tap that starts is not a key
        keyEvent("keydown", code);
        release();
        repeat = setInterval(function () { keyEvent("keydown", code); }, 60);
      });
      ["pointerup", "pointercancel", "pointerleave"].forEach(function (name) {
        button.addEventListener(name, release);
      });
    });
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
    touchPad.hidden = !touchScreen || controller !== null;
    var held = controller !== null && Array.prototype.some.call(controller.buttons, function (button) {
      return typeof button == "object" ? button.pressed : button > 0;
    });
    if (held && !controllerButtonHeld) onAnyKey({ preventDefault: function () {} });
    controllerButtonHeld = held;
  }

  var module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    preRun: [function () {
      module.addRunDependency("eggwalk-data");
      loadData(module).then(function () {
        module.removeRunDependency("eggwalk-data");
      }, function (error) {
        setState("failed");
        show("The game's data could not be loaded (" + error.message + "). Reload the page to try again.", false);
      });
    }],
    onRuntimeInitialized: function () {
      setState("ready");
      show("Press any key to start", false);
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
  window.addEventListener("keydown", stopPageKeys);
  window.addEventListener("keydown", onAnyKey);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState == "hidden") playerAway();
  });
  window.addEventListener("blur", playerAway);
  panel.addEventListener("pointerdown", onAnyKey);
  setUpPad();
  setInterval(watchControllers, 100);

  if (!hasWebGL2()) {
    setState("failed");
    show("Eggwalk needs WebGL 2, which this browser does not offer or has switched off. " +
         "Try a current Firefox, Chrome or Safari, or turn on hardware acceleration.", false);
    return { noInitialRun: true };
  }
  show("Loading…", true);
  var script = document.createElement("script");
  script.src = "eggwalk.js";
  document.body.appendChild(script);
  return module;
})();
