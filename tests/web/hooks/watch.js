// Put first in the page's <head> by the tests' server (server.inject): what
// the page does that a user would suffer, recorded as it happens for the
// test to read. window.korvelloProblems: every uncaught error, unhandled
// rejection and refusal by the Content-Security-Policy. window.korvelloLaunch:
// whether the program's splash stood painted, on the screen, in the very
// task that took the launch's drawing of it away (no frame shows neither).
'use strict';
window.korvelloProblems = [];
window.addEventListener('error', function(event) {
  window.korvelloProblems.push('error: ' + event.message);
});
window.addEventListener('unhandledrejection', function(event) {
  window.korvelloProblems.push('unhandled rejection: ' + (event.reason && event.reason.message || event.reason));
});
document.addEventListener('securitypolicyviolation', function(event) {
  window.korvelloProblems.push('refused by the policy: ' + event.violatedDirective + ' ' + event.blockedURI);
});
window.korvelloLaunch = {handedOver: null};
new MutationObserver(function(records) {
  for (const record of records) {
    for (const node of record.removedNodes) {
      if (node.id !== 'korvello-launch')
        continue;
      const splash = document.querySelector('.korvello-window[data-form="Form2"]');
      const canvas = splash && splash.querySelector('canvas');
      let painted = false;
      if (canvas && !splash.hidden && canvas.width > 0) {
        const middle = canvas.getContext('2d').getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data;
        painted = !(middle[0] === 192 && middle[1] === 192 && middle[2] === 192);
      }
      window.korvelloLaunch.handedOver = painted;
    }
  }
}).observe(document, {subtree: true, childList: true});
