// The page side of the binding (platform/web/Page.h): the windows' elements
// and canvases, the page's events handed to the program, the accessibility
// mirror, the clock's formats and the run's end. Linked into the program's
// script by emscripten as a library.

mergeInto(LibraryManager.library, {
  $Page__postset: 'Page.install();',
  $Page: {
    windows: {},     // window number -> {element, client, frame, mirror, form, title}
    context: null,   // the canvas being painted
    measurer: null,  // a canvas of its own for measuring text
    icons: {},       // size -> Image of the program's icon
    images: [],      // the pictures as drawn, canvases (page_makeImage)
    // The web fonts the windows draw in, fetched once the splash shows.
    faces: ['11px "Liberation Sans"', 'bold 11px "Liberation Sans"', 'bold 27px "TeX Gyre Adventor"'],
    keys: {' ': 0, 'Enter': 1, 'Tab': 3, 'ArrowLeft': 4, 'ArrowRight': 5, 'ArrowUp': 6, 'ArrowDown': 7,
           'Escape': 8},

    install: function() {
      window.addEventListener('resize', function() { Module['_korvello_viewportChanged'](); });
      document.addEventListener('keydown', Page.keyDown);
    },

    // Each element of the mirror stands for one key; a role is its own for
    // good, so a key whose role changed gets a new element.
    mirrorElement: function(id, node) {
      const element = document.createElement('div');
      element.id = 'korvello-' + id + '-' + node.key;
      element.dataset.key = node.key;
      element.dataset.role = node.role;
      if (['dialog', 'button', 'tab', 'img', 'status', 'tablist'].includes(node.role))
        element.setAttribute('role', node.role);
      if (node.role === 'status')
        element.setAttribute('aria-live', 'off');
      if (['button', 'tab', 'text'].includes(node.role))
        element.appendChild(document.createTextNode(''));
      return element;
    },

    // A screen reader's press of a mirrored element acts like a click on
    // what it stands for.
    mirrorPressed: function(id, event) {
      const element = event.target.closest('[data-key]');
      if (!element || !element.korvelloPressable)
        return;
      const key = element.dataset.key;
      const size = lengthBytesUTF8(key) + 1;
      const text = _malloc(size);
      stringToUTF8(key, text, size);
      Module['_korvello_pressMirrored'](id, text);
      _free(text);
    },

    // Sets what a node says and where it lies on its element, leaving alone
    // what is already so.
    mirrorUpdate: function(element, node) {
      const set = function(name, value) {
        if (value === null) {
          if (element.hasAttribute(name))
            element.removeAttribute(name);
        } else if (element.getAttribute(name) !== value) {
          element.setAttribute(name, value);
        }
      };
      const style = element.style;
      const place = [node.bounds[0] + 'px', node.bounds[1] + 'px', node.bounds[2] + 'px', node.bounds[3] + 'px'];
      if (style.left !== place[0]) style.left = place[0];
      if (style.top !== place[1]) style.top = place[1];
      if (style.width !== place[2]) style.width = place[2];
      if (style.height !== place[3]) style.height = place[3];
      const labelled = node.role === 'dialog' || node.role === 'img';
      set('aria-label', labelled ? node.name : null);
      if (element.firstChild && element.firstChild.nodeType === Node.TEXT_NODE &&
          element.firstChild.data !== node.name)
        element.firstChild.data = node.name;
      if (node.role === 'tab')
        set('aria-selected', node.selected ? 'true' : 'false');
      set('aria-description', node.description ? node.description : null);
      set('tabindex', node.focusable || node.root ? '-1' : null);
      element.korvelloPressable = node.pressable;
    },

    // The window's root element holds the page's focus for good and points a
    // screen reader at the focused node's element (aria-activedescendant),
    // unless the page's focus is elsewhere than the window. Moving the
    // page's focus from element to element, and removing an element that
    // holds it, cost Chromium up to milliseconds a page turn.
    mirrorFocus: function(w) {
      const root = w.mirror.firstChild;
      if (!root)
        return;
      const element = w.focusedKey && w.mirrorElements[w.focusedKey];
      const pointed = element && element !== root ? element.id : null;
      if (root.getAttribute('aria-activedescendant') !== pointed) {
        if (pointed === null)
          root.removeAttribute('aria-activedescendant');
        else
          root.setAttribute('aria-activedescendant', pointed);
      }
      const inWindow = document.activeElement === document.body || w.element.contains(document.activeElement);
      if (inWindow && document.activeElement !== root && !w.element.hidden)
        root.focus({preventScroll: true});
    },

    // A line of text with its line box's top-left at x, y and its baseline
    // `baseline` below that, cut to the clip (x, y, width, height) where
    // there is one.
    drawText: function(c, text, font, colour, x, y, baseline, turned, clip) {
      c.save();
      if (clip) {
        c.beginPath();
        c.rect(clip[0], clip[1], clip[2], clip[3]);
        c.clip();
      }
      c.font = font;
      c.fillStyle = colour;
      c.textBaseline = 'alphabetic';
      c.translate(x, y);
      if (turned)
        c.rotate(Math.PI / 2);
      c.fillText(text, 0, baseline);
      c.restore();
    },

    // Tab and Shift+Tab stay in the program; the keys it takes are kept from
    // the browser.
    keyDown: function(event) {
      if (event.ctrlKey || event.altKey || event.metaKey)
        return;
      let key = Page.keys[event.key];
      if (key === undefined)
        return;
      if (key === 1 && event.code === 'NumpadEnter')
        key = 2;
      if (Module['_korvello_key'](key, event.shiftKey, event.repeat))
        event.preventDefault();
    },

    // A colour as CSS gives it.
    rgb: function(red, green, blue) {
      return 'rgb(' + red + ',' + green + ',' + blue + ')';
    },

    font: function(family, pixels, bold) {
      return (bold ? 'bold ' : '') + pixels + 'px "' + family + '"';
    },

    // The measuring canvas in a CSS font.
    measure: function(font) {
      if (!Page.measurer)
        Page.measurer = document.createElement('canvas').getContext('2d');
      if (Page.measurer.font !== font)
        Page.measurer.font = font;
      return Page.measurer;
    },

    // CSS pixels where the device pixel `device` begins.
    css: function(device) {
      return device / window.devicePixelRatio + 'px';
    },

    // A pointer press on a canvas follows the pointer to its release,
    // wherever that is.
    follow: function(move, up) {
      const onMove = function(event) { move(event); };
      const onUp = function(event) {
        if (event.button !== 0)
          return;
        document.removeEventListener('mousemove', onMove, true);
        document.removeEventListener('mouseup', onUp, true);
        up(event);
      };
      document.addEventListener('mousemove', onMove, true);
      document.addEventListener('mouseup', onUp, true);
    },

    // Where the window's client area was placed (page_placeWindow), not
    // where the page lays it out: asking the page lays it out first, and a
    // page turn's press came right after the last turn changed it.
    pointIn: function(w, event) {
      return [Math.floor(event.clientX - w.clientAt[0]), Math.floor(event.clientY - w.clientAt[1])];
    },

    taskbar: function() {
      let bar = document.getElementById('korvello-taskbar');
      if (!bar) {
        bar = document.createElement('div');
        bar.id = 'korvello-taskbar';
        document.body.appendChild(bar);
      }
      return bar;
    },

    minimizedButton: function(id, w) {
      const button = document.createElement('button');
      button.className = 'korvello-minimized';
      button.dataset.form = w.form;
      const icon = document.createElement('img');
      icon.src = 'icons/MainWindowIcon-16.png';
      icon.alt = '';
      button.appendChild(icon);
      button.appendChild(document.createTextNode(w.title));
      button.addEventListener('click', function() { Module['_korvello_restore'](id); });
      return button;
    },
  },

  page_viewportWidth__deps: ['$Page'],
  page_viewportWidth: function() { return document.documentElement.clientWidth; },
  page_viewportHeight: function() { return document.documentElement.clientHeight; },
  page_devicePixelRatio: function() { return window.devicePixelRatio; },

  page_createWindow__deps: ['$Page'],
  page_createWindow: function(id, form, title, framed) {
    const w = {form: UTF8ToString(form), title: UTF8ToString(title)};
    w.element = document.createElement('div');
    w.element.className = 'korvello-window';
    w.element.dataset.form = w.form;
    w.element.hidden = true;
    w.client = document.createElement('canvas');
    w.client.className = 'korvello-client';
    w.element.appendChild(w.client);
    if (framed) {
      w.frame = document.createElement('canvas');
      w.frame.className = 'korvello-frame';
      w.element.appendChild(w.frame);
      w.frame.addEventListener('mousedown', function(event) {
        if (event.button !== 0)
          return;
        event.preventDefault();
        Module['_korvello_framePointerDown'](id, event.clientX, event.clientY);
        Page.follow(function(e) { Module['_korvello_framePointerMove'](id, e.clientX, e.clientY); },
                    function(e) { Module['_korvello_framePointerUp'](id, e.clientX, e.clientY); });
      });
    }
    w.mirror = document.createElement('div');
    w.mirror.className = 'korvello-mirror';
    w.mirrorElements = {}; // key -> element, hidden while its node is gone
    w.mirror.addEventListener('click', function(event) { Page.mirrorPressed(id, event); });
    w.element.appendChild(w.mirror);
    w.client.addEventListener('mousedown', function(event) {
      if (event.button !== 0)
        return;
      event.preventDefault();
      const at = Page.pointIn(w, event);
      Module['_korvello_pointerDown'](id, at[0], at[1], event.detail);
      Page.follow(function() {}, function(e) {
        const up = Page.pointIn(w, e);
        Module['_korvello_pointerUp'](id, up[0], up[1]);
      });
    });
    document.getElementById('korvello-desktop').appendChild(w.element);
    Page.windows[id] = w;
  },

  page_destroyWindow__deps: ['$Page'],
  page_destroyWindow: function(id) {
    const w = Page.windows[id];
    w.element.remove();
    if (w.minimized)
      w.minimized.remove();
    delete Page.windows[id];
  },

  page_placeWindow__deps: ['$Page'],
  page_placeWindow: function(id, left, top, clientLeft, clientTop, clientWidth, clientHeight, outerWidth,
                             outerHeight) {
    const w = Page.windows[id];
    const ratio = window.devicePixelRatio;
    w.element.style.left = Page.css(Math.round(left * ratio));
    w.element.style.top = Page.css(Math.round(top * ratio));
    // CSS pixels of the viewport; the desktop element lies over all of it.
    w.clientAt = [(Math.round(left * ratio) + clientLeft) / ratio, (Math.round(top * ratio) + clientTop) / ratio];
    w.element.style.width = Page.css(outerWidth);
    w.element.style.height = Page.css(outerHeight);
    const size = function(canvas, x, y, width, height) {
      if (canvas.width !== width)
        canvas.width = width;
      if (canvas.height !== height)
        canvas.height = height;
      canvas.style.left = Page.css(x);
      canvas.style.top = Page.css(y);
      canvas.style.width = Page.css(width);
      canvas.style.height = Page.css(height);
    };
    size(w.client, clientLeft, clientTop, clientWidth, clientHeight);
    w.mirror.style.left = w.client.style.left;
    w.mirror.style.top = w.client.style.top;
    if (w.frame)
      size(w.frame, 0, 0, outerWidth, outerHeight);
  },

  page_showWindow__deps: ['$Page'],
  page_showWindow: function(id, shown) { Page.windows[id].element.hidden = !shown; },

  page_minimizeWindow__deps: ['$Page'],
  page_minimizeWindow: function(id, minimized) {
    const w = Page.windows[id];
    w.element.classList.toggle('korvello-folded', !!minimized);
    if (minimized && !w.minimized) {
      w.minimized = Page.minimizedButton(id, w);
      Page.taskbar().appendChild(w.minimized);
      w.minimized.focus({preventScroll: true});
    } else if (!minimized && w.minimized) {
      w.minimized.remove();
      w.minimized = null;
    }
  },

  page_raiseWindow__deps: ['$Page'],
  page_raiseWindow: function(id) {
    const w = Page.windows[id];
    const desktop = w.element.parentNode;
    if (desktop.lastChild !== w.element)
      desktop.appendChild(w.element);
  },

  page_beginPaint__deps: ['$Page'],
  page_beginPaint: function(id, canvas) {
    const target = canvas ? Page.windows[id].frame : Page.windows[id].client;
    if (!target.korvelloContext)
      target.korvelloContext = target.getContext('2d', {willReadFrequently: true});
    Page.context = target.korvelloContext;
    // Sizing a canvas resets its smoothing too.
    Page.context.imageSmoothingEnabled = false;
    // Sizing a canvas resets its colour; page_fills sets it again.
    Page.context.korvelloFill = undefined;
  },

  page_fills__deps: ['$Page'],
  // A run of fills comes in one call: a call each cost more than the
  // filling. The colour is set only when it changes: setting one parses it.
  page_fills: function(fills, count) {
    const c = Page.context;
    for (let at = fills >> 2, end = at + 5 * count; at < end; at += 5) {
      const colour = HEAP32[at + 4];
      if (c.korvelloFill !== colour) {
        c.fillStyle = Page.rgb(colour >> 16, (colour >> 8) & 255, colour & 255);
        c.korvelloFill = colour;
      }
      c.fillRect(HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
    }
  },

  page_dots__deps: ['$Page'],
  // A focus mark's dots as one path filled once: a call a dot cost more
  // than the rest of a page turn's painting.
  page_dots: function(points, count, red, green, blue) {
    const c = Page.context;
    c.beginPath();
    for (let at = points >> 2, end = at + 2 * count; at < end; at += 2)
      c.rect(HEAP32[at], HEAP32[at + 1], 1, 1);
    c.fillStyle = Page.rgb(red, green, blue);
    c.korvelloFill = (red << 16) | (green << 8) | blue;
    c.fill();
  },

  page_putPixelsPart__deps: ['$Page'],
  page_putPixelsPart: function(pixels, width, height, x, y, partX, partY, partWidth, partHeight) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Page.context.putImageData(new ImageData(bytes, width, height), x, y, partX, partY, partWidth, partHeight);
  },

  page_getPixels__deps: ['$Page'],
  page_getPixels: function(pixels, x, y, width, height) {
    HEAPU8.set(Page.context.getImageData(x, y, width, height).data, pixels);
  },

  page_text__deps: ['$Page'],
  page_text: function(text, family, pixels, bold, baseline, red, green, blue, x, y, clipX, clipY, clipWidth,
                      clipHeight, turned) {
    Page.drawText(Page.context, UTF8ToString(text), Page.font(UTF8ToString(family), pixels, bold),
                  Page.rgb(red, green, blue), x, y, baseline, turned, [clipX, clipY, clipWidth, clipHeight]);
  },

  // Drawn once and from then on copied pixel for pixel: drawing it on the
  // window's canvas each time cost more than the copy. Drawn on the same
  // ground at the same place within the pixel, it gives the same pixels
  // (drawn on a clear canvas and laid over the ground, some edge pixels
  // differ by one level).
  page_textImage__deps: ['$Page'],
  page_textImage: function(text, family, pixels, bold, baseline, red, green, blue, turned, ground, left, top, width,
                           height) {
    const image = document.createElement('canvas');
    image.width = width;
    image.height = height;
    const c = image.getContext('2d', {willReadFrequently: true});
    c.fillStyle = Page.rgb(ground >> 16, (ground >> 8) & 255, ground & 255);
    c.fillRect(0, 0, width, height);
    Page.drawText(c, UTF8ToString(text), Page.font(UTF8ToString(family), pixels, bold),
                  Page.rgb(red, green, blue), -left, -top, baseline, turned, null);
    Page.images.push(image);
    return Page.images.length - 1;
  },

  page_makeImage__deps: ['$Page'],
  page_makeImage: function(pixels, width, height) {
    const image = document.createElement('canvas');
    image.width = width;
    image.height = height;
    const bytes = HEAPU8.slice(pixels, pixels + width * height * 4);
    image.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer), width, height), 0, 0);
    Page.images.push(image);
    return Page.images.length - 1;
  },

  page_drawImage__deps: ['$Page'],
  page_drawImage: function(image, x, y, width, height, left, top) {
    Page.context.drawImage(Page.images[image], x, y, width, height, left, top, width, height);
  },
  page_forgetImage__deps: ['$Page'],
  page_forgetImage: function(image) { Page.images[image] = null; },


  page_icon__deps: ['$Page'],
  page_icon: function(x, y, size) {
    const icon = Page.icons[size >= 32 ? 32 : 16];
    if (!icon || !icon.complete || !icon.naturalWidth)
      return 0;
    Page.context.drawImage(icon, x, y, size, size);
    return 1;
  },

  page_textAdvance__deps: ['$Page'],
  page_textAdvance: function(family, pixels, bold, text) {
    return Page.measure(Page.font(UTF8ToString(family), pixels, bold)).measureText(UTF8ToString(text)).width;
  },

  // Where a line of text inks, from its line box's top-left: along the
  // line from, to, then across it from, to, in whole pixels, a pixel more
  // each way for the ink's smoothed edges.
  page_textInk__deps: ['$Page'],
  page_textInk: function(family, pixels, bold, baseline, text, extent) {
    const ink = Page.measure(Page.font(UTF8ToString(family), pixels, bold)).measureText(UTF8ToString(text));
    HEAP32.set([Math.floor(-ink.actualBoundingBoxLeft) - 1, Math.ceil(ink.actualBoundingBoxRight) + 1,
                Math.floor(baseline - ink.actualBoundingBoxAscent) - 1,
                Math.ceil(baseline + ink.actualBoundingBoxDescent) + 1], extent >> 2);
  },

  page_fetchPicture__deps: ['$Page', 'malloc', 'free'],
  page_fetchPicture: function(name) {
    const picture = UTF8ToString(name);
    const arrive = function(file) {
      if (!file)
        return;
      const bytes = new Uint8Array(file);
      const data = _malloc(bytes.length);
      const label = _malloc(lengthBytesUTF8(picture) + 1);
      HEAPU8.set(bytes, data);
      stringToUTF8(picture, label, lengthBytesUTF8(picture) + 1);
      Module['_korvello_pictureArrived'](label, data, bytes.length);
      _free(label);
      _free(data);
    };
    const early = Module['early'] && Module['early'][picture];
    if (early)
      delete Module['early'][picture];
    if (early && early.bytes)
      return arrive(early.bytes);
    (early ? early.read : fetch('pictures/' + picture + '.bmp').then(function(response) {
      return response.ok ? response.arrayBuffer() : null;
    })).then(arrive);
  },

  // Every measure made before a font was ready is forgotten once it is.
  page_fetchFontsAndIcons__deps: ['$Page'],
  page_fetchFontsAndIcons: function() {
    for (const face of Page.faces)
      document.fonts.load(face).then(function() {
        Page.measurer = null;
        Module['_korvello_fontArrived']();
      });
    for (const size of [16, 32]) {
      const image = new Image();
      image.addEventListener('load', function() { Module['_korvello_iconArrived'](); });
      image.src = 'icons/MainWindowIcon-' + size + '.png';
      Page.icons[size] = image;
    }
  },

  // An element whose node went is hidden where it stands, and shown again
  // when its node comes back (the pages a pager turns between): removing
  // and making elements cost a page turn more than the rest of the mirror.
  page_mirrorRemove__deps: ['$Page'],
  page_mirrorRemove: function(id, key) {
    Page.windows[id].mirrorElements[UTF8ToString(key)].hidden = true;
  },

  // An element is put in place only where it is not: moving an element
  // costs the page more than looking. Hidden elements between the shown
  // ones are nothing to a screen reader.
  page_mirrorNode__deps: ['$Page'],
  page_mirrorNode: function(id, key, parentKey, nextKey, role, name, description, selected, focusable, pressable,
                            x, y, width, height) {
    const w = Page.windows[id];
    const node = {key: UTF8ToString(key), role: UTF8ToString(role), name: UTF8ToString(name),
                  description: UTF8ToString(description), selected: !!selected, focusable: !!focusable,
                  pressable: !!pressable, bounds: [x, y, width, height]};
    const parentName = UTF8ToString(parentKey);
    node.root = parentName === '';
    let element = w.mirrorElements[node.key];
    if (element && element.dataset.role !== node.role) {
      element.remove();
      element = null;
    }
    if (!element) {
      element = Page.mirrorElement(id, node);
      w.mirrorElements[node.key] = element;
    }
    if (element.hidden)
      element.hidden = false;
    Page.mirrorUpdate(element, node);
    const parent = node.root ? w.mirror : w.mirrorElements[parentName];
    const nextName = UTF8ToString(nextKey);
    const next = nextName === '' ? null : w.mirrorElements[nextName];
    let after = element.nextSibling;
    while (after && after.hidden)
      after = after.nextSibling;
    if (element.parentNode !== parent || after !== next)
      parent.insertBefore(element, next);
  },

  page_mirrorFocus__deps: ['$Page'],
  page_mirrorFocus: function(id, focusedKey) {
    const w = Page.windows[id];
    w.focusedKey = UTF8ToString(focusedKey);
    Page.mirrorFocus(w);
  },

  // The formats are made once: making one took about a millisecond, and
  // every paint of the status bar asks for both.
  page_formatTime__deps: ['$Page'],
  page_formatTime: function(hour, minute, text, capacity) {
    if (!Page.timeFormat)
      Page.timeFormat = new Intl.DateTimeFormat(undefined, {timeStyle: 'short'});
    const shown = Page.timeFormat.format(new Date(2000, 0, 1, hour, minute));
    stringToUTF8(shown.replace(/[\u00a0\u2009\u202f]/g, ' '), text, capacity);
  },

  page_formatDate__deps: ['$Page'],
  page_formatDate: function(year, month, day, text, capacity) {
    if (!Page.dateFormat)
      Page.dateFormat = new Intl.DateTimeFormat(undefined, {dateStyle: 'short'});
    const shown = Page.dateFormat.format(new Date(year, month - 1, day));
    stringToUTF8(shown.replace(/[\u00a0\u2009\u202f]/g, ' '), text, capacity);
  },

  page_now: function(fields) {
    const now = new Date();
    const values = [now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(), now.getMinutes(),
                    now.getSeconds(), now.getMilliseconds()];
    HEAP32.set(values, fields >> 2);
  },

  // The program hears once the browser has shown the frame.
  page_started: function() {
    document.documentElement.dataset.korvello = 'started';
    requestAnimationFrame(function() { setTimeout(function() { Module['_korvello_startUpShown'](); }, 0); });
  },

  page_ended: function() {
    document.documentElement.dataset.korvello = 'ended';
    const ended = document.getElementById('korvello-ended');
    ended.hidden = false;
    ended.querySelector('button').focus({preventScroll: true});
  },
});
