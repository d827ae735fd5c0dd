// library_eggwalk.js -- the browser's GLUT and SDL_mixer brought in line with
// what the game relies on on the desktop. Entries here replace emscripten's own.

mergeInto(LibraryManager.library, {
  // The page is the window: it scales the canvas to fit, and a page may not
  // take the whole screen without the player asking.
  glutFullScreen__deps: ['$Eggwalk_canvas'],
  glutFullScreen: function() {},

  // The canvas keeps the game's 800 x 600 pixels however large the page shows
  // it. Newer emscripten GLUT sizes the canvas to its size on the page when
  // the main loop starts and at every page resize: on a phone that drew the
  // game at a quarter of its pixels and let the browser blow them up again.
  $Eggwalk_canvas__deps: ['$GLUT'],
  $Eggwalk_canvas__postset: 'GLUT.onResize = function() {};',
  $Eggwalk_canvas: {},

  // The game's pace. Every screen registers one function as display and idle
  // handler, and every animation steps once per call, so the calls per second
  // are the game's speed: the desktop's is 75. GLUT's own idle loop calls it
  // every 4 ms; here the browser's animation frames call it, once for each
  // 1/75 s that has begun since the last call, so a 120 or 144 Hz screen
  // draws 75 a second, and a 60 Hz one runs a second frame in one animation
  // frame in four to keep 75 (at most two per animation frame: a page that was
  // hidden or stalled does not catch up on what it missed). A hidden page gets
  // no animation frames and draws nothing.
  $Eggwalk_pace: {
    looping: false,
    lastSlot: null,
    tick: function(now) {
      if (!GLUT.idleFunc) {
        Eggwalk_pace.looping = false;
        return;
      }
      requestAnimationFrame(Eggwalk_pace.tick);
      if (document.hidden) return;
      var slot = Math.floor(now * 75 / 1000);
      var due = Eggwalk_pace.lastSlot === null ? 1 : Math.min(slot - Eggwalk_pace.lastSlot, 2);
      if (due <= 0) return;
      Eggwalk_pace.lastSlot = slot;
      for (var i = 0; i < due && GLUT.idleFunc; i++) {{{ makeDynCall('v', 'GLUT.idleFunc') }}}();
    },
  },

  glutIdleFunc__deps: ['$GLUT', '$Eggwalk_pace'],
  glutIdleFunc: function(func) {
    GLUT.idleFunc = func;
    if (func && !Eggwalk_pace.looping) {
      Eggwalk_pace.looping = true;
      requestAnimationFrame(Eggwalk_pace.tick);
    }
  },

  // The browser shows whatever the canvas holds when a handler returns; a swap
  // only counts frames, for the page's benchmark and tests.
  glutSwapBuffers: function() {
    if (!Module["firstFrameAt"]) Module["firstFrameAt"] = performance.now();
    Module["frames"] = (Module["frames"] || 0) + 1;
  },

  // SDL_mixer counts nested opens of the audio device and only the close that
  // brings the count to 0 silences every channel; freeing a chunk stops the
  // channels that play it. The game's music changes, effects and silent menus
  // rest on both. The browser's mixer has no device to open, so the count and
  // the stops are kept here.
  $Eggwalk_mixer: {
    openCount: 0,
    halt: function(matches) {
      if (!SDL.channels) return;
      for (var i = 0; i < SDL.channels.length; i++) {
        var channel = SDL.channels[i];
        if (channel.audio && matches(channel.audio)) {
          channel.audio.pause();
          channel.audio = null;
        }
      }
    },
  },

  // For the page and its tests: whether the browser lets sound play, how many
  // channels are sounding (a track still on its way or being decoded is not),
  // and the page's mute switch.
  $Eggwalk_mixer__postset: 'Module["audioState"] = function() { return SDL.audioContext ? SDL.audioContext.state : "none"; };' +
    'Module["channelsPlaying"] = function() { return (SDL.channels || []).filter(function(c) { return c.audio && !c.audio.paused && !!c.audio.webAudioNode; }).length; };' +
    'Module["setMuted"] = function(muted) { Module["muted"] = muted; if (SDL.audioContext && SDL.audioContext.eggwalkVolume) SDL.audioContext.eggwalkVolume.gain.value = muted ? 0 : 1; };',

  Mix_OpenAudio__deps: ['$SDL', '$autoResumeAudioContext', '$Eggwalk_mixer'],
  Mix_OpenAudio: function(frequency, format, channels, chunksize) {
    SDL.openAudioContext();
    // Every channel ends in the context's destination; one gain in front of it
    // is the page's mute switch.
    var context = SDL.audioContext;
    if (context && !context.eggwalkVolume) {
      var volume = context.createGain();
      volume.gain.value = Module["muted"] ? 0 : 1;
      volume.connect(context.destination);
      Object.defineProperty(context, "destination", { value: volume });
      context.eggwalkVolume = volume;
    }
    autoResumeAudioContext(SDL.audioContext);
    SDL.allocateChannels(32);
    SDL.mixerFrequency = frequency;
    SDL.mixerFormat = format;
    SDL.mixerNumChannels = channels;
    SDL.mixerChunkSize = chunksize;
    Eggwalk_mixer.openCount++;
    return 0;
  },

  Mix_CloseAudio__deps: ['$SDL', '$Eggwalk_mixer'],
  Mix_CloseAudio: function() {
    if (Eggwalk_mixer.openCount == 0) return;
    if (--Eggwalk_mixer.openCount == 0) Eggwalk_mixer.halt(function() { return true; });
  },

  Mix_FreeChunk__deps: ['$SDL', '$Eggwalk_mixer'],
  Mix_FreeChunk: function(id) {
    var chunk = SDL.audios[id];
    if (chunk) Eggwalk_mixer.halt(function(audio) { return audio.resource === chunk; });
    SDL.audios[id] = null;
  },

  Mix_QuerySpec__deps: ['$SDL', '$Eggwalk_mixer'],
  Mix_QuerySpec: function(frequency, format, channels) {
    if (Eggwalk_mixer.openCount == 0) return 0;
    if (frequency) {{{ makeSetValue('frequency', 0, 'SDL.mixerFrequency', 'i32') }}};
    if (format) {{{ makeSetValue('format', 0, 'SDL.mixerFormat', 'i16') }}};
    if (channels) {{{ makeSetValue('channels', 0, 'SDL.mixerNumChannels', 'i32') }}};
    return Eggwalk_mixer.openCount;
  },

  // A sound file decoded by the browser (the game opens every sound as a file).
  // A level track still on its way is not missing: the page hands its bytes
  // over when they arrive, and a channel told to play it starts then, as it
  // does for any track the browser is still decoding. Any other file that is
  // not there plays nothing, silently, as on the desktop.
  Mix_LoadWAV_RW__deps: ['$SDL', '$FS', '$PATH_FS'],
  Mix_LoadWAV_RW: function(rwopsID, freesrc) {
    var rwops = SDL.rwops[rwopsID];
    if (!rwops || rwops.filename === undefined || !SDL.webAudioAvailable()) return 0;
    var filename = PATH_FS.resolve(rwops.filename);
    var webAudio = { onDecodeComplete: [] };
    function decode(bytes) {
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
      SDL.audioContext.decodeAudioData(copy, function(data) {
        webAudio.decodedBuffer = data;
        var waiting = webAudio.onDecodeComplete;
        webAudio.onDecodeComplete = undefined;
        waiting.forEach(function(play) { play(); });
      }, function() {});
    }
    var bytes = null;
    try {
      bytes = FS.readFile(filename);
    } catch (e) {
      if (!(Module["whenTrackArrives"] && Module["whenTrackArrives"](filename, decode))) return 0;
    }
    if (bytes) decode(bytes);
    SDL.audios.push({ source: filename, audio: undefined, webAudio: webAudio });
    return SDL.audios.length - 1;
  },
});
