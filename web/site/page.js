// Starts the game on the page: checks for WebGL 2, fetches the game once the page has shown, shows the
// download's progress, and on the first tap goes full screen, locks landscape and wakes the sound.
// Registers the service worker that keeps the game playable offline.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const statusText = document.getElementById('status');

  function showProblem(text) {
    loading.hidden = true;
    canvas.hidden = true;
    const problem = document.getElementById('problem');
    problem.textContent = text;
    problem.hidden = false;
  }

  // A trial context would hold the page while the browser starts its GPU side: a browser with WebGL 2
  // switched off is found when the game cannot open its own (status 1).
  const noWebGl = 'Curbside needs WebGL 2, which this browser does not offer (or has switched off). ' +
    'Try an up-to-date Chrome, Firefox or Safari.';
  if (typeof WebGL2RenderingContext === 'undefined') {
    showProblem(noWebGl);
    return;
  }

  // The canvas's density, in device pixels per CSS pixel: a phone's full one (up to 3.5) costs more than
  // its GPU can fill each frame, and two keep the UI's text sharp. The 3D view is drawn at a lower density
  // still, as the frame rate allows (the game's ViewScale).
  const kCanvasDensity = 2;
  const density = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
    Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (density && density.get) {
    Object.defineProperty(window, 'devicePixelRatio', { configurable: true,
      get: () => Math.min(kCanvasDensity, density.get.call(window) || 1) });
  }

  // Times (ms since the page started loading) when each scene drew its first frame, and the frame count
  // then; "end" when the session ended.
  window.curbsideTimes = {};
  window.curbsideFrames = {};

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    setStatus: function (text) {
      // "Downloading data... (received/total)" while the data file comes in.
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        progress.style.width = Math.round(100 * Number(m[1]) / Number(m[2])) + '%';
        statusText.textContent = 'Downloading… ' + Math.round(Number(m[2]) / 1048576 * 10) / 10 + ' MB';
      } else if (text) {
        statusText.textContent = text.replace(/\.\.\.$/, '…');
      }
    },
    curbsideSceneShown: function (name, frames) {
      if (Object.keys(window.curbsideTimes).length === 0) keepOffline();
      if (!(name in window.curbsideTimes)) {
        window.curbsideTimes[name] = performance.now();
        window.curbsideFrames[name] = frames;
      }
      loading.hidden = true;
    },
    curbsideEnded: function (status, frames) {
      window.curbsideTimes.end = performance.now();
      window.curbsideFrames.end = frames;
      window.curbsideStatus = status;
      console.log('curbside: session over, status ' + status);
      if (status === 1 && !window.curbsideTimes.startup) {
        showProblem(noWebGl);
      } else if (status !== 0 && !window.curbsideTimes.startup) {
        showProblem('Curbside could not start (status ' + status + '). The browser console says why.');
      }
    },
    onAbort: function (what) { showProblem('Curbside stopped: ' + what); },
  };
  window.addEventListener('error', function (e) { statusText.textContent = 'Error: ' + e.message; });

  // The first tap: full screen, landscape, sound. Browsers allow each only inside a user gesture.
  let tapped = false;
  function firstTap() {
    if (tapped) return;
    tapped = true;
    const root = document.documentElement;
    const full = root.requestFullscreen ? root.requestFullscreen({ navigationUI: 'hide' }) : null;
    Promise.resolve(full).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () { /* not allowed here (desktop, iPhone): the game plays as it is */ });
    const audio = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (audio && audio.state !== 'running') audio.resume();
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, firstTap, { capture: true, passive: true });
  });
  // Sound that was started before the first tap waits suspended; every later touch tries again.
  window.addEventListener('touchend', function () {
    const audio = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }, { passive: true });

  // Tilt steering: the motion sensor's reading with gravity, turned with the screen. Browsers without a
  // sensor send empty readings, which are left out.
  window.addEventListener('devicemotion', function (e) {
    const g = e.accelerationIncludingGravity;
    if (!g || typeof g.x !== 'number' || typeof g.y !== 'number' || typeof g.z !== 'number') return;
    if (!window.Module.calledRun) return;
    const angle = screen.orientation && typeof screen.orientation.angle === 'number' ? screen.orientation.angle
      : typeof window.orientation === 'number' ? window.orientation : 0;
    window.Module._curbside_set_tilt(g.x, g.y, g.z, angle);
  });

  // The worker that keeps the game offline, registered once the game drew its first frame: by then the
  // page has every file, and the worker's copy of them is answered from the browser's cache (the server
  // says "not modified") instead of downloading each file a second time.
  function keepOffline() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.error('curbside: no offline copy (' + e + ')');
      });
    }
  }

  // The game's files, all three at once, once the loading screen is on show: fetched before it, they
  // would compete with the page's own first paint.
  function fetchGame() {
    [['curbside.wasm', 'fetch', 'application/wasm'], ['curbside.data', 'fetch', '']].forEach(function (f) {
      const link = document.createElement('link');
      link.rel = 'preload';
      link.href = f[0];
      link.as = f[1];
      if (f[2]) link.type = f[2];
      link.crossOrigin = 'anonymous';
      document.head.appendChild(link);
    });
    const script = document.createElement('script');
    script.src = 'curbside.js';
    script.async = true;
    script.onerror = function () { showProblem('Curbside could not be downloaded. Check the connection.'); };
    document.body.appendChild(script);
  }
  // Once the first contentful paint is in (or after a second, in a browser that does not tell).
  let fetching = false;
  function fetchOnce() {
    if (!fetching) {
      fetching = true;
      fetchGame();
    }
  }
  try {
    new PerformanceObserver(function (list) {
      if (list.getEntries().some(function (e) { return e.name === 'first-contentful-paint'; })) {
        setTimeout(fetchOnce, 0);
      }
    }).observe({ type: 'paint', buffered: true });
  } catch (e) { /* no paint timing here */ }
  setTimeout(fetchOnce, 1000);
})();
