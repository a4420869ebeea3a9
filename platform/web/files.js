// Reading the site's files, for the launch (launch.js, served as one script
// with this after it) and the program (page.js): every file is read to the length the build wrote for it and no
// further, a read that stalls is given up, and what did not arrive is told
// to the user once, in plain words. Nothing here throws past its caller:
// every failure is a rejected promise that the caller handles.
'use strict';

// Made by a function called once, not one in parentheses: the browser would
// read it whole before the launch's first step.
function korvelloFiles() {
  // Milliseconds a response may send nothing before it counts as stalled:
  // a slow line sends something every few hundred.
  const STALL = 15000;
  // Bytes a second of the slowest line a whole answer is waited for at, once
  // its headers promise exactly the file (below): 64 kbit/s.
  const SLOWEST = 8000;

  // The file's bytes, exactly `length` of them; rejected for a failed or
  // refused request, a file shorter or longer than that, or a stall.
  function read(path, length) {
    const controller = new AbortController();
    let timer = 0;
    const stalling = function(milliseconds) {
      clearTimeout(timer);
      timer = setTimeout(function() { controller.abort(); }, milliseconds);
    };
    stalling(STALL);
    return fetch(path, {signal: controller.signal}).then(function(response) {
      if (!response.ok || !response.body)
        throw new Error(path + ': ' + response.status);
      // An answer sent as it is whose length is the file's cannot be longer
      // (HTTP ends the body there): read whole, in one step, which costs a
      // picture on the way to the screen a tenth of what reading it part by
      // part does; it is given up at the pace of the slowest line.
      if (!response.headers.get('Content-Encoding') && Number(response.headers.get('Content-Length')) === length) {
        stalling(STALL + length / SLOWEST * 1000);
        return response.arrayBuffer().then(function(whole) {
          if (whole.byteLength !== length)
            throw new Error(path + ': ' + whole.byteLength + ' bytes of ' + length);
          return new Uint8Array(whole);
        });
      }
      const bytes = new Uint8Array(length);
      const reader = response.body.getReader();
      let at = 0;
      const next = function() {
        return reader.read().then(function(part) {
          if (part.done) {
            if (at !== length)
              throw new Error(path + ': ' + at + ' bytes of ' + length);
            return bytes;
          }
          if (at + part.value.length > length) {
            controller.abort();
            throw new Error(path + ': more than ' + length + ' bytes');
          }
          bytes.set(part.value, at);
          at += part.value.length;
          stalling(STALL);
          return next();
        });
      };
      return next();
    }).finally(function() { clearTimeout(timer); });
  }

  // What the user is told, by what did not arrive; each said once.
  const SAYINGS = {
    program: 'Korvello DEMO could not start: its program did not load.',
    pictures: 'Some of Korvello DEMO\'s pictures did not load and are left blank.',
    fonts: 'Some of Korvello DEMO\'s fonts did not load; their text is drawn in another face.',
    icons: 'Korvello DEMO\'s icon did not load.',
  };
  const told = [];

  function tell(what) {
    if (told.includes(what) || !(what in SAYINGS))
      return;
    told.push(what);
    const notice = document.getElementById('korvello-notice');
    if (!notice)
      return;
    notice.querySelector('p').textContent =
        told.map(function(each) { return SAYINGS[each]; }).join(' ') + ' Reloading the page may help.';
    notice.hidden = false;
  }

  function install() {
    const notice = document.getElementById('korvello-notice');
    if (notice)
      notice.querySelector('button').addEventListener('click', function() { location.reload(); });
  }
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', install);
  else
    install();

  return {read: read, tell: tell};
}

var KorvelloFiles = korvelloFiles();
