// The launch: what the page does before the program runs. It draws the
// splash's picture, which the page reads from its first lines on
// (#korvello-splash), itself, on the device pixels where the program's
// splash will stand, then reads and starts the program, which takes the
// splash over in one task (page_started removes this drawing as the
// program's own is painted beneath it): the splash shows as soon as its
// picture is in, and nothing changes on the screen when the program comes.
// The program reads the picture's bytes again, checked, from the browser's
// cache: the browser's image decodes sooner than any script could read it,
// but cannot be checked.
//
// Where the splash stands and how its picture is enlarged or shrunk are the
// core's rules (model/WindowScale.h, model/Geometry.h, model/Paint.h,
// model/PictureScaling.h), copied here because they are needed before the
// program is; the page tests hold the two to the same device pixels at
// every ratio and viewport they try.
'use strict';

// The picture's decoding, off the page's thread, begins before anything
// else: the browser reads a function in parentheses whole before it runs
// the script, the launch's function below only once it is called.
var korvelloSplashDecoded = document.getElementById('korvello-splash').decode();

function korvelloLaunch(image, decoded) {
  // What the build wrote: each file's length and digest.
  const BUILD = /*@build@*/null;
  // Pixels at 96 dpi: the splash window, and the part of its picture it
  // shows, from the picture's top-left (Form2's Image1 is a pixel larger
  // than the window).
  const SPLASH_WIDTH = 394;
  const SPLASH_HEIGHT = 294;
  // Milliseconds the program waits for the splash before it is read anyway.
  const SPLASH_WAIT = 8000;
  // Milliseconds without the splash before the page says it is loading: a
  // line a fast one would only flash, and whose first text costs the
  // splash's first draw a tenth of its time.
  const LOADING_AFTER = 200;
  // Milliseconds the splash's frame is waited for where the browser does not
  // tell when it has shown it.
  const SHOWN_WAIT = 100;

  // --- The core's rules ----------------------------------------------------

  // Logical pixels to device pixels at `dpi`, halves away from zero.
  function px(logical, dpi) {
    const scaled = logical * dpi;
    return scaled >= 0 ? Math.floor((scaled + 48) / 96) : -Math.floor((-scaled + 48) / 96);
  }

  // The monitor's scale, or the largest below it that fits: in steps of 24
  // down to 96, then every whole dpi.
  function fittingDpi(monitorDpi, fits) {
    if (monitorDpi >= 1 && fits(monitorDpi))
      return monitorDpi;
    for (let dpi = Math.floor((monitorDpi - 1) / 24) * 24; dpi > 96; dpi -= 24)
      if (fits(dpi))
        return dpi;
    for (let dpi = Math.min(96, monitorDpi - 1); dpi > 1; --dpi)
      if (fits(dpi))
        return dpi;
    return 1;
  }

  // Centred by the real division in twips, on the nearest pixel.
  function centred(screen, outer) {
    const pixels = (screen - outer) / 2;
    return pixels >= 0 ? Math.floor(pixels + 0.5) : -Math.floor(-pixels + 0.5);
  }

  // The picture pixel a device pixel of an enlarged run shows.
  function picturePixelAt(device, pictureLength, drawnLength) {
    const step = Math.floor(65536 * pictureLength / drawnLength);
    const under = Math.floor((2 * device + 1) * step / 131072);
    return Math.min(Math.max(under, 0), pictureLength - 1);
  }

  // Along one axis: the picture pixels each device pixel takes, with their
  // weights, which add up to `total`.
  function taps(pictureLength, drawnLength) {
    const each = [];
    if (drawnLength >= pictureLength) {
      for (let d = 0; d < drawnLength; ++d)
        each.push([[picturePixelAt(d, pictureLength, drawnLength), 1]]);
      return {each: each, total: 1};
    }
    for (let d = 0; d < drawnLength; ++d) {
      const begin = d * pictureLength;
      const end = (d + 1) * pictureLength;
      const covered = [];
      for (let s = Math.floor(begin / drawnLength); s <= Math.floor((end - 1) / drawnLength); ++s)
        covered.push([s, Math.min(end, (s + 1) * drawnLength) - Math.max(begin, s * drawnLength)]);
      each.push(covered);
    }
    return {each: each, total: pictureLength};
  }

  // --- Drawing the splash ----------------------------------------------------

  let picture = null; // the splash's picture, decoded by the browser
  let launch = null;  // the canvas it is drawn on

  // Enlarged, each picture pixel a block: each column stretched onto a
  // canvas as wide as drawn, then each row of that, so that every
  // stretch is of a single pixel, which no engine smooths or shifts.
  function drawEnlarged(context, width, height) {
    const across = document.createElement('canvas');
    across.width = width;
    across.height = SPLASH_HEIGHT;
    const columns = across.getContext('2d');
    columns.imageSmoothingEnabled = false;
    for (let start = 0, x = 1; x <= width; ++x) {
      const source = picturePixelAt(start, SPLASH_WIDTH, width);
      if (x === width || picturePixelAt(x, SPLASH_WIDTH, width) !== source) {
        columns.drawImage(picture, source, 0, 1, SPLASH_HEIGHT, start, 0, x - start, SPLASH_HEIGHT);
        start = x;
      }
    }
    context.imageSmoothingEnabled = false;
    for (let start = 0, y = 1; y <= height; ++y) {
      const source = picturePixelAt(start, SPLASH_HEIGHT, height);
      if (y === height || picturePixelAt(y, SPLASH_HEIGHT, height) !== source) {
        context.drawImage(across, 0, source, width, 1, 0, start, width, y - start);
        start = y;
      }
    }
  }

  // Shrunk, each device pixel the weighted average of what it covers: from
  // the picture's pixels as the page reads them back.
  function drawAveraged(context, width, height) {
    const whole = document.createElement('canvas');
    whole.width = SPLASH_WIDTH;
    whole.height = SPLASH_HEIGHT;
    const reading = whole.getContext('2d', {willReadFrequently: true});
    reading.drawImage(picture, 0, 0);
    const source = reading.getImageData(0, 0, SPLASH_WIDTH, SPLASH_HEIGHT).data;
    const across = taps(SPLASH_WIDTH, width);
    const down = taps(SPLASH_HEIGHT, height);
    const total = across.total * down.total;
    const out = context.createImageData(width, height);
    for (let y = 0, at = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x, at += 4) {
        const sums = [0, 0, 0];
        for (const [row, rowWeight] of down.each[y])
          for (const [column, weight] of across.each[x])
            for (let lane = 0; lane < 3; ++lane)
              sums[lane] += rowWeight * weight * source[(row * SPLASH_WIDTH + column) * 4 + lane];
        for (let lane = 0; lane < 3; ++lane)
          out.data[at + lane] = Math.floor((sums[lane] + Math.floor(total / 2)) / total);
        out.data[at + 3] = 255;
      }
    }
    context.putImageData(out, 0, 0);
  }

  // Drawn where the program's splash will stand in the viewport as it is
  // now; again after a resize, a turn or a zoom.
  function drawLaunch() {
    if (!picture || (launch && !launch.isConnected))
      return;
    const ratio = window.devicePixelRatio;
    const viewport = document.getElementById('korvello-desktop').getBoundingClientRect();
    const screenWidth = Math.round(viewport.width * ratio);
    const screenHeight = Math.round(viewport.height * ratio);
    const dpi = fittingDpi(Math.round(96 * ratio), function(candidate) {
      return px(SPLASH_WIDTH, candidate) <= screenWidth && px(SPLASH_HEIGHT, candidate) <= screenHeight;
    });
    const width = px(SPLASH_WIDTH, dpi);
    const height = px(SPLASH_HEIGHT, dpi);
    if (!launch) {
      launch = document.getElementById('korvello-launch');
      launch.hidden = false;
    }
    launch.width = width;
    launch.height = height;
    launch.style.left = centred(screenWidth, width) / ratio + 'px';
    launch.style.top = centred(screenHeight, height) / ratio + 'px';
    launch.style.width = width / ratio + 'px';
    launch.style.height = height / ratio + 'px';
    const context = launch.getContext('2d', {willReadFrequently: false});
    if (width === SPLASH_WIDTH && height === SPLASH_HEIGHT)
      context.drawImage(picture, 0, 0);
    else if (width >= SPLASH_WIDTH && height >= SPLASH_HEIGHT)
      drawEnlarged(context, width, height);
    else
      drawAveraged(context, width, height);
    clearTimeout(loading);
    const line = document.getElementById('korvello-loading');
    if (!line.hidden)
      line.hidden = true;
    document.documentElement.dataset.korvelloLaunch = 'drawn';
  }

  // --- Starting the program --------------------------------------------------

  // Calls `done` once the browser has shown the page's first contentful
  // frame, which is the splash's; after the next frame where the page showed
  // something before (the loading line), or where the engine does not say
  // (PerformanceObserver's "paint" entries), after a moment.
  function afterShown(done) {
    if (performance.getEntriesByName('first-contentful-paint').length)
      return requestAnimationFrame(function() { setTimeout(done, 0); });
    let observer = null;
    const go = function() {
      clearTimeout(timer);
      if (observer)
        observer.disconnect();
      observer = null;
      setTimeout(done, 0);
    };
    const timer = setTimeout(go, SHOWN_WAIT);
    try {
      observer = new PerformanceObserver(go);
      observer.observe({type: 'paint'});
    } catch (unknown) {
      // The moment alone, then.
    }
  }

  function failed(what) {
    console.error('Korvello DEMO:', what);
    clearTimeout(loading);
    document.getElementById('korvello-loading').hidden = true;
    KorvelloFiles.tell('program');
  }

  // The module's digest, where the browser can take one (a secure page);
  // elsewhere its compiling is the only check.
  function checked(bytes, digest) {
    if (!window.crypto || !crypto.subtle)
      return Promise.resolve(bytes);
    return crypto.subtle.digest('SHA-256', bytes).then(function(taken) {
      const hex = Array.from(new Uint8Array(taken), function(b) { return b.toString(16).padStart(2, '0'); }).join('');
      if (hex !== digest)
        throw new Error('korvello.wasm is not this build\'s');
      return bytes;
    });
  }

  let started = false;
  function startProgram() {
    if (started)
      return;
    started = true;
    // Its failure is the program's to tell, when it takes it.
    const splash = KorvelloFiles.read(BUILD.splash.path, BUILD.splash.length);
    splash.catch(function() {});
    Module.early.SplashPicture = splash;
    const code = KorvelloFiles.read('korvello.wasm', BUILD.wasm.length)
        .then(function(bytes) { return checked(bytes, BUILD.wasm.sha256); })
        .then(function(bytes) { return WebAssembly.compile(bytes); });
    code.catch(failed);
    Module.instantiateWasm = function(imports, done) {
      code.then(function(module) {
        return WebAssembly.instantiate(module, imports).then(function(instance) { done(instance, module); });
      }).catch(failed);
      return {};
    };
    const script = document.createElement('script');
    script.src = 'korvello.js';
    script.integrity = BUILD.js.integrity;
    script.addEventListener('error', function() { failed('korvello.js did not load'); });
    document.body.appendChild(script);
  }

  // The program reads what it needs of the page through page.js; the
  // splash's bytes, read once the program is on its way, are its to take
  // (Module.early).
  var Module = window.Module = {
    early: {},
    onRuntimeInitialized: function() { Module._korvello_start(); },
    onAbort: function(what) { failed(what); },
  };

  const loading = setTimeout(function() {
    if (!document.documentElement.dataset.korvelloLaunch)
      document.getElementById('korvello-loading').hidden = false;
  }, LOADING_AFTER);
  const drawn = decoded.then(function() {
    // Another picture (a file of another build) is not drawn; the program
    // tells.
    if (image.naturalWidth !== BUILD.splash.width || image.naturalHeight !== BUILD.splash.height)
      throw new Error(BUILD.splash.path + ' is not the splash');
    picture = image;
    drawLaunch();
  });
  // A splash that does not come (missing, stalled, broken) is the program's
  // to tell: it draws it blank.
  drawn.catch(function() {});
  // Once the browser has put the frame with the splash on the screen: the
  // program's reading and compiling, begun sooner, held that frame back.
  const shown = drawn.then(function() { return new Promise(afterShown); });
  Promise.race([shown, new Promise(function(done) { setTimeout(done, SPLASH_WAIT); })]).then(startProgram,
                                                                                             startProgram);
  window.addEventListener('resize', drawLaunch);
  document.querySelector('#korvello-ended button').addEventListener('click', function() {
    document.getElementById('korvello-ended').hidden = true;
    delete document.documentElement.dataset.korvello;
    Module._korvello_start();
  });
}

korvelloLaunch(document.getElementById('korvello-splash'), korvelloSplashDecoded);
