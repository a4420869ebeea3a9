// The behaviour tables' driver in the page (tests/behaviour/WebDriver.cpp):
// the browser's own events dispatched on the page's elements, as a user's
// mouse and keyboard give them, and what the page shows read back. Points
// are CSS pixels of the viewport. Linked into the checks' script by
// emscripten as a library, beside page.js.

mergeInto(LibraryManager.library, {
  // The window's element's top-left and width, and its client canvas's
  // top-left, into `place` (four ints); 0 while the window is not laid out
  // on the page.
  driver_windowPlace__deps: ['$Page'],
  driver_windowPlace: function(id, place) {
    const w = Page.windows[id];
    if (!w || w.element.getClientRects().length === 0)
      return 0;
    const outer = w.element.getBoundingClientRect();
    const client = w.client.getBoundingClientRect();
    HEAP32.set([outer.left, outer.top, outer.width, client.left, client.top].map(Math.round), place >> 2);
    return 1;
  },

  // The mouse's pointer event `type` at x, y, its left button held from a
  // press to its release, on whatever element lies under the point as it
  // comes. 0 when the point shows nothing of the page.
  driver_pointer: function(type, x, y) {
    const name = UTF8ToString(type);
    const target = document.elementFromPoint(x, y);
    if (!target)
      return 0;
    const held = name === 'pointerdown' || (name === 'pointermove' && driverButtons);
    driverButtons = name === 'pointerup' ? 0 : held ? 1 : 0;
    target.dispatchEvent(new PointerEvent(name, {
      bubbles: true, cancelable: true, composed: true, view: window, clientX: x, clientY: y, screenX: x,
      screenY: y, button: name === 'pointermove' ? -1 : 0, buttons: driverButtons, pointerId: 1,
      pointerType: 'mouse', isPrimary: true}));
    return 1;
  },
  $driverButtons: 0,
  driver_pointer__deps: ['$driverButtons'],

  // A key's event `type` ("keydown", "keyup") on the element with the
  // page's focus; `repeat` as a held key's repeats come.
  driver_key: function(type, key, code, shift, repeat) {
    const init = {key: UTF8ToString(key), code: UTF8ToString(code), shiftKey: !!shift, repeat: !!repeat,
                  bubbles: true, cancelable: true, composed: true, view: window};
    const target = document.activeElement || document.body;
    target.dispatchEvent(new KeyboardEvent(UTF8ToString(type), init));
  },

  // The key of the node the window's mirror points a screen reader at (its
  // root's aria-activedescendant) into `key`; its length, 0 for none.
  driver_focus__deps: ['$Page'],
  driver_focus: function(id, key, capacity) {
    const w = Page.windows[id];
    const root = w && w.mirror.firstChild;
    const pointed = root && root.getAttribute('aria-activedescendant');
    const element = pointed && document.getElementById(pointed);
    if (!element)
      return 0;
    stringToUTF8(element.dataset.key, key, capacity);
    return lengthBytesUTF8(element.dataset.key);
  },

  // Whether the window's client area shows the pointing hand.
  driver_hand__deps: ['$Page'],
  driver_hand: function(id) {
    const w = Page.windows[id];
    return w && getComputedStyle(w.client).cursor === 'pointer' ? 1 : 0;
  },

  // The text a screen reader reads on the window's mirrored node `key` (a
  // caption, a label's text, a tab's or a panel's), or with an empty key the
  // window's title; its length written into `text`, -1 for no such text (a
  // hidden element is no text).
  driver_text__deps: ['$Page'],
  driver_text: function(id, key, text, capacity) {
    const w = Page.windows[id];
    const name = UTF8ToString(key);
    let shown = null;
    if (w && !name) {
      shown = w.title;
    } else if (w) {
      const element = w.mirror.querySelector('[data-key="' + CSS.escape(name) + '"]');
      const role = element && element.getAttribute('role');
      if (element && !element.closest('[hidden]') && (role === null || role === 'button' || role === 'tab'))
        shown = element.textContent;
    }
    if (shown === null)
      return -1;
    stringToUTF8(shown, text, capacity);
    return lengthBytesUTF8(shown);
  },
});
