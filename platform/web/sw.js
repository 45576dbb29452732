// The page's service worker: keeps the game's files so that it starts without a network once
// it has loaded, and so that a second visit downloads next to nothing. make_page.py fills in
// this build's files.
//
// Every file but the page itself is named by a hash of its content, so a name always means
// the same bytes: those come from the cache, and a new build's files sit beside the old ones.
// The page (index.html) comes from the network whenever there is one, so a new build starts at
// the next start, and a session that runs keeps the files it started with; without a network
// the page seen last starts. The files of the last two builds are kept.
'use strict';

const BUILD = /*BUILD*/;
const PAGE = /*PAGE*/;    // this build's index.html, under its hashed name
const FILES = /*FILES*/;  // this build's hashed files
const FILES_CACHE = 'casino-files';
const PAGE_CACHE = 'casino-page';
const PAGE_KEY = 'page';          // the page last seen, in PAGE_CACHE
const BUILDS_KEY = 'builds.json'; // the builds whose files are kept, newest first
const KEPT_BUILDS = 2;
const NETWORK_WAIT_MS = 4000;     // a page that takes longer starts from the cache
const HASHED = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

async function keepFiles() {
  const files = await caches.open(FILES_CACHE);
  for (const name of FILES) {
    if (await files.match(name)) continue;
    // The page has fetched these already: they come from the browser's HTTP cache.
    const response = await fetch(name);
    if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
    await files.put(name, response);
  }
  const pages = await caches.open(PAGE_CACHE);
  if (!(await pages.match(PAGE_KEY))) await pages.put(PAGE_KEY, await files.match(PAGE));
}

// Drops the files of builds older than the last KEPT_BUILDS.
async function dropOldFiles() {
  const pages = await caches.open(PAGE_CACHE);
  const record = await pages.match(BUILDS_KEY);
  let builds = record ? await record.json() : [];
  builds = [{ build: BUILD, files: FILES }].concat(builds.filter((b) => b.build !== BUILD))
    .slice(0, KEPT_BUILDS);
  await pages.put(BUILDS_KEY, new Response(JSON.stringify(builds)));
  const kept = new Set();
  for (const b of builds) for (const name of b.files) kept.add(new URL(name, self.registration.scope).href);
  const files = await caches.open(FILES_CACHE);
  for (const request of await files.keys()) {
    if (!kept.has(request.url)) await files.delete(request);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepFiles().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(dropOldFiles().then(() => self.clients.claim()));
});

function withTimeout(promise, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the network is too slow')), ms);
    promise.then((value) => { clearTimeout(timer); resolve(value); },
      (error) => { clearTimeout(timer); reject(error); });
  });
}

async function pageFor(request) {
  const pages = await caches.open(PAGE_CACHE);
  try {
    const response = await withTimeout(fetch(request), NETWORK_WAIT_MS);
    if (response.ok) {
      await pages.put(PAGE_KEY, response.clone());
      return response;
    }
    // A server that answers with an error page: the game it served last still plays.
    return (await pages.match(PAGE_KEY)) || response;
  } catch (error) {
    const kept = await pages.match(PAGE_KEY);
    if (kept) return kept;
    throw error;
  }
}

async function hashedFile(request) {
  const files = await caches.open(FILES_CACHE);
  const kept = await files.match(request);
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok) await files.put(request, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // The time check and anything else elsewhere go to the network as they would without us.
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(pageFor(request));
  } else if (HASHED.test(url.pathname)) {
    event.respondWith(hashedFile(request));
  }
});
