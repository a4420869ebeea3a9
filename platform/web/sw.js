// Keeps the site for offline use: on its first visit the page registers
// this worker once it has read every file (page_allRead), and the worker
// keeps the build's files in a cache of that build's own. From then on the
// site's files come from that cache, so a reload without a network runs the
// whole program. A new build has a new worker (its list below differs),
// which fills a cache of its own beside the old one and takes over only once
// no page of the old build is open: a page never gets files of two builds.
'use strict';

// What the build wrote: its version, and each file with its digest.
const BUILD = /*@build@*/null;
const CACHE = 'korvello-' + BUILD.version;
const scope = new URL('./', self.location).pathname;
const paths = new Set(BUILD.files.map(function(file) { return file[0]; }));

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return Promise.all(BUILD.files.map(function(file) {
      return fetch(file[0], {integrity: file[1]}).then(function(response) {
        if (!response.ok)
          throw new Error(file[0] + ': ' + response.status);
        return cache.put(file[0], response);
      });
    }));
  }).catch(function(why) {
    // A file that is not this build's fails the install, and nothing of it
    // is kept: the next visit tries again.
    return caches.delete(CACHE).then(function() { throw why; });
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name.startsWith('korvello-') && name !== CACHE; })
                            .map(function(name) { return caches.delete(name); }));
  }));
});

self.addEventListener('fetch', function(event) {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin || !url.pathname.startsWith(scope))
    return;
  const path = url.pathname.slice(scope.length) || 'index.html';
  if (!paths.has(path))
    return;
  event.respondWith(caches.open(CACHE).then(function(cache) { return cache.match(path); }).then(function(kept) {
    return kept || fetch(event.request);
  }));
});
