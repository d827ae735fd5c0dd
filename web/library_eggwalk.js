// library_eggwalk.js -- the browser's GLUT and SDL_mixer brought in line with
// what the game relies on on the desktop. Entries here replace emscripten's own.

mergeInto(LibraryManager.library, {
  // The page is the window: it scales the canvas to fit, and a page may not
  // take the whole screen without the player asking.
  glutFullScreen: function() {},

  // The browser shows whatever the canvas holds when a handler returns; a swap
  // only counts frames, for the page's benchmark.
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

  // For the page and its tests: whether the browser lets sound play.
  // For the page and its tests: whether the browser lets sound play, and how
  // many channels are sounding.
  $Eggwalk_mixer__postset: 'Module["audioState"] = function() { return SDL.audioContext ? SDL.audioContext.state : "none"; };' +
    'Module["channelsPlaying"] = function() { return (SDL.channels || []).filter(function(c) { return c.audio && !c.audio.paused; }).length; };',

  Mix_OpenAudio__deps: ['$SDL', '$autoResumeAudioContext', '$Eggwalk_mixer'],
  Mix_OpenAudio: function(frequency, format, channels, chunksize) {
    SDL.openAudioContext();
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

});
