// unpack.js -- expands eggwalk.data off the page's thread: the download, one
// gzip stream of the files the manifest lists in turn, is cut back into those
// files, and each is handed to the page as soon as it is whole, so the page's
// own thread only puts finished files into the game's file system.
"use strict";

onmessage = async function (event) {
  var url = event.data.url, files = event.data.files;
  try {
    var response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status);
    var received = 0;
    var counted = response.body.pipeThrough(new TransformStream({
      transform: function (chunk, controller) {
        received += chunk.length;
        postMessage({ received: received });
        controller.enqueue(chunk);
      }
    }));
    var reader = counted.pipeThrough(new DecompressionStream("gzip")).getReader();
    var index = 0, file = null, at = 0;
    function next() {
      // Empty files are whole at once.
      while (index < files.length && files[index][1] == 0) {
        postMessage({ path: files[index][0], data: new Uint8Array(0) });
        index++;
      }
      file = index < files.length ? new Uint8Array(files[index][1]) : null;
      at = 0;
    }
    next();
    for (;;) {
      var part = await reader.read();
      if (part.done) break;
      var chunk = part.value, used = 0;
      while (used < chunk.length) {
        if (file === null) throw new Error(url + " holds more than its manifest lists");
        var n = Math.min(chunk.length - used, file.length - at);
        file.set(chunk.subarray(used, used + n), at);
        at += n;
        used += n;
        if (at == file.length) {
          postMessage({ path: files[index][0], data: file }, [file.buffer]);
          index++;
          next();
        }
      }
    }
    if (file !== null) throw new Error(url + " ends before its manifest does");
    postMessage({ done: true, received: received });
  } catch (error) {
    postMessage({ error: error.message });
  }
};
