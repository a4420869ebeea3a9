// The page side of the binding (platform/web/Page.h): the windows' elements
// and canvases, the page's events handed to the program, the accessibility
// mirror, the clock's formats and the run's end. Linked into the program's
// script by emscripten as a library.

mergeInto(LibraryManager.library, {
  $Page: {
    windows: {},     // window number -> {element, client, frame, mirror, form, title}
    context: null,   // the canvas being painted
    measurer: null,  // a canvas of its own for measuring text
    icons: {},       // size -> ImageBitmap of the program's icon
    images: [],      // the pictures as drawn, canvases (page_makeImage)
    keys: {' ': 0, 'Enter': 1, 'Tab': 3, 'ArrowLeft': 4, 'ArrowRight': 5, 'ArrowUp': 6, 'ArrowDown': 7,
           'Escape': 8},
    // A key by where it lies, for an engine that names it "Unidentified"
    // (WebKit's Shift+Tab).
    codes: {'Space': ' ', 'Enter': 'Enter', 'NumpadEnter': 'Enter', 'Tab': 'Tab', 'ArrowLeft': 'ArrowLeft',
            'ArrowRight': 'ArrowRight', 'ArrowUp': 'ArrowUp', 'ArrowDown': 'ArrowDown', 'Escape': 'Escape'},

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

    // Puts an element where its node lies, from its parent's top-left.
    // `bounds`: the node's place in the window's client area.
    mirrorPlace: function(element, bounds, parentBounds) {
      const style = element.style;
      const place = [(bounds[0] - parentBounds[0]) + 'px', (bounds[1] - parentBounds[1]) + 'px', bounds[2] + 'px',
                     bounds[3] + 'px'];
      if (style.left !== place[0]) style.left = place[0];
      if (style.top !== place[1]) style.top = place[1];
      if (style.width !== place[2]) style.width = place[2];
      if (style.height !== place[3]) style.height = place[3];
    },

    // Sets what a node says and where it lies on its element, leaving alone
    // what is already so. A node that moved takes its children's elements
    // along to where they lie from it.
    mirrorUpdate: function(element, node, parentBounds) {
      const set = function(name, value) {
        if (value === null) {
          if (element.hasAttribute(name))
            element.removeAttribute(name);
        } else if (element.getAttribute(name) !== value) {
          element.setAttribute(name, value);
        }
      };
      const was = element.korvelloBounds;
      element.korvelloBounds = node.bounds;
      Page.mirrorPlace(element, node.bounds, parentBounds);
      if (was && (was[0] !== node.bounds[0] || was[1] !== node.bounds[1]))
        for (const child of element.children)
          if (child.korvelloBounds)
            Page.mirrorPlace(child, child.korvelloBounds, node.bounds);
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
      // The focus still in another of the program's windows (the main
      // window the same event hid) is the program's to move.
      const active = document.activeElement;
      const ours = !active || active === document.body || document.getElementById('korvello-desktop').contains(active);
      if (ours && active !== root && !w.element.hidden)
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

    // A key as the program counts them (Key's values in order), or
    // undefined for one it does not know. Ctrl, Alt and the Meta key leave
    // the key to the browser.
    keyOf: function(event) {
      if (event.ctrlKey || event.altKey || event.metaKey)
        return undefined;
      const name = event.key === 'Unidentified' || !event.key ? Page.codes[event.code] : event.key;
      const key = Page.keys[name];
      return key === 1 && event.code === 'NumpadEnter' ? 2 : key;
    },

    // Tab and Shift+Tab stay in the program; the keys it takes are kept from
    // the browser.
    keyDown: function(event) {
      const key = Page.keyOf(event);
      if (key !== undefined && Module['_korvello_keyDown'](key, event.shiftKey, event.repeat))
        event.preventDefault();
    },
    keyUp: function(event) {
      const key = Page.keyOf(event);
      if (key !== undefined && Module['_korvello_keyUp'](key))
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

    // The device pixel a pointer event is at in the viewport. The browser
    // gives the CSS place as the device place over the ratio, which
    // multiplied back may fall a hair short of the device pixel it is on.
    devicePoint: function(event) {
      const ratio = window.devicePixelRatio;
      return [Math.floor(event.clientX * ratio + 1e-3), Math.floor(event.clientY * ratio + 1e-3)];
    },

    // Where the window's client area was placed (page_placeWindow), not
    // where the page lays it out: asking the page lays it out first, and a
    // page turn's press came right after the last turn changed it.
    pointIn: function(w, event) {
      const at = Page.devicePoint(event);
      return [at[0] - w.clientAt[0], at[1] - w.clientAt[1]];
    },

    // Presses of the left button, a finger or a pen; the pointer is the
    // element's until it is lifted, wherever it goes, and its moves come
    // whether it is pressed or not.
    onPresses: function(element, down, move, up, cancel) {
      element.addEventListener('pointerdown', function(event) {
        if (event.button !== 0 || !event.isPrimary)
          return;
        event.preventDefault();
        try {
          element.setPointerCapture(event.pointerId);
        } catch (gone) {
          // A pointer lifted already cannot be captured: its release comes
          // where it lands.
        }
        down(event);
      });
      element.addEventListener('pointermove', function(event) {
        if (event.isPrimary)
          move(event);
      });
      element.addEventListener('pointerup', function(event) {
        if (event.button === 0 && event.isPrimary)
          up(event);
      });
      element.addEventListener('pointercancel', function() { cancel(); });
      // A long press opens no menu over the program's windows.
      element.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    },

    // Reads a file for the program, from `early` (the launch's read of it)
    // where given; hands it over for its check, then to `use` where the
    // program took it. A failure is the program's to tell.
    read: function(path, length, early, use) {
      const failed = function(why) {
        console.warn('Korvello DEMO:', path, why && why.message || why);
        Page.pass(path, function(pathText) { Module['_korvello_fileFailed'](pathText); });
      };
      (early || KorvelloFiles.read(path, length)).then(function(bytes) {
        let taken = 0;
        Page.pass(path, function(pathText) {
          const data = _malloc(bytes.length);
          if (!data)
            return Module['_korvello_fileFailed'](pathText);
          HEAPU8.set(bytes, data);
          taken = Module['_korvello_fileArrived'](pathText, data, bytes.length);
          _free(data);
        });
        if (taken && use)
          return use(bytes).catch(failed);
      }, failed);
    },

    // Calls `call` with the path as the program's string.
    pass: function(path, call) {
      const size = lengthBytesUTF8(path) + 1;
      const text = _malloc(size);
      if (!text)
        return;
      stringToUTF8(path, text, size);
      call(text);
      _free(text);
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

  // The desktop element lies over the whole layout viewport.
  page_viewport: function(fields) {
    const r = document.getElementById('korvello-desktop').getBoundingClientRect();
    HEAPF64.set([r.width, r.height, window.devicePixelRatio], fields >> 3);
  },
  page_devicePixelRatio: function() { return window.devicePixelRatio; },

  // A zoom changes the ratio and fires a resize; a window moved to a screen
  // of another density changes the ratio alone.
  page_listen__deps: ['$Page'],
  page_listen: function() {
    window.addEventListener('resize', function() { Module['_korvello_viewportChanged'](); });
    const watchRatio = function() {
      matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener('change', function() {
        Module['_korvello_viewportChanged']();
        watchRatio();
      }, {once: true});
    };
    watchRatio();
    document.addEventListener('keydown', Page.keyDown);
    document.addEventListener('keyup', Page.keyUp);
    // A key held as the page loses the keyboard goes up elsewhere.
    window.addEventListener('blur', function() { Module['_korvello_keyboardLeft'](); });
  },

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
      const call = function(name) {
        return function(event) {
          const at = Page.devicePoint(event);
          Module[name](id, at[0], at[1]);
        };
      };
      const drag = call('_korvello_framePointerMove');
      Page.onPresses(w.frame, call('_korvello_framePointerDown'), function(event) {
        if (w.frame.hasPointerCapture(event.pointerId))
          drag(event);
      }, call('_korvello_framePointerUp'), function() {});
    }
    w.mirror = document.createElement('div');
    w.mirror.className = 'korvello-mirror';
    w.mirrorElements = {}; // key -> element, hidden while its node is gone
    w.mirror.addEventListener('click', function(event) { Page.mirrorPressed(id, event); });
    w.element.appendChild(w.mirror);
    const point = function(name) {
      return function(event) {
        const at = Page.pointIn(w, event);
        Module[name](id, at[0], at[1]);
      };
    };
    Page.onPresses(w.client, function(event) {
      const at = Page.pointIn(w, event);
      Module['_korvello_pointerDown'](id, at[0], at[1], event.timeStamp, event.pointerType === 'mouse' ? 0 : 1);
    }, point('_korvello_pointerMove'), point('_korvello_pointerUp'),
    function() { Module['_korvello_pointerCancel'](id); });
    w.client.addEventListener('pointerleave', function() { Module['_korvello_pointerLeft'](id); });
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
                             outerHeight, dpi) {
    const w = Page.windows[id];
    const ratio = window.devicePixelRatio;
    w.element.style.left = Page.css(left);
    w.element.style.top = Page.css(top);
    // Device pixels of the viewport; the desktop element lies over all of it.
    w.clientAt = [left + clientLeft, top + clientTop];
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
    const scale = dpi / 96 / ratio;
    const transform = scale === 1 ? '' : 'scale(' + scale + ')';
    if (w.mirror.style.transform !== transform)
      w.mirror.style.transform = transform;
    if (w.frame)
      size(w.frame, 0, 0, outerWidth, outerHeight);
  },

  // The pointing hand over what takes a click, the arrow elsewhere.
  page_setCursor__deps: ['$Page'],
  page_setCursor: function(id, hand) { Page.windows[id].client.style.cursor = hand ? 'pointer' : ''; },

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
    if (!icon)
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

  // The file's bytes into the program's memory for its check
  // (korvello_fileArrived); whether it took them. Nothing is allocated for a
  // file longer than it asked for: KorvelloFiles.read stops there.
  $Page__deps: ['malloc', 'free'],
  page_readPicture__deps: ['$Page'],
  page_readPicture: function(path, length, name) {
    const picture = UTF8ToString(name);
    const early = Module['early'] && Module['early'][picture];
    if (early)
      delete Module['early'][picture];
    Page.read(UTF8ToString(path), length, early);
  },

  page_readFont__deps: ['$Page'],
  page_readFont: function(path, length, family, bold) {
    const face = UTF8ToString(family);
    const weight = bold ? 'bold' : 'normal';
    Page.read(UTF8ToString(path), length, null, function(bytes) {
      const font = new FontFace(face, bytes, {weight: weight});
      document.fonts.add(font);
      return font.load().then(function() {
        Page.measurer = null;
        Module['_korvello_fontArrived']();
      });
    });
  },

  page_readIcon__deps: ['$Page'],
  page_readIcon: function(path, length, size) {
    Page.read(UTF8ToString(path), length, null, function(bytes) {
      return createImageBitmap(new Blob([bytes], {type: 'image/png'})).then(function(icon) {
        Page.icons[size] = icon;
        Module['_korvello_iconArrived']();
      });
    });
  },

  page_tell: function(what) { KorvelloFiles.tell(UTF8ToString(what)); },

  // The site kept whole for offline use, once this page has every file: the
  // worker's reads then come from the browser's cache, not the line.
  page_allRead: function() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext)
      return;
    navigator.serviceWorker.register('sw.js').catch(function(why) {
      console.warn('Korvello DEMO will not be kept for offline use:', why);
    });
  },

  // An element whose node went is hidden where it stands, and shown again
  // when its node comes back (the pages a pager turns between): removing
  // and making elements cost a page turn more than the rest of the mirror.
  page_mirrorRemove__deps: ['$Page'],
  page_mirrorRemove: function(id, key) {
    const element = Page.windows[id].mirrorElements[UTF8ToString(key)];
    if (element)
      element.hidden = true;
  },

  // An element is put in place only where it is not: moving an element
  // costs the page more than looking. Hidden elements between the shown
  // ones are nothing to a screen reader. x, y, width, height: the node's
  // place in the window's client area.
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
    const parent = node.root ? w.mirror : w.mirrorElements[parentName];
    Page.mirrorUpdate(element, node, parent.korvelloBounds || [0, 0]);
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
    // The launch's drawing of the splash goes as the program's own is
    // painted beneath it, in this task: no frame shows neither.
    const launch = document.getElementById('korvello-launch');
    if (launch)
      launch.remove();
    document.getElementById('korvello-loading').hidden = true;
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
