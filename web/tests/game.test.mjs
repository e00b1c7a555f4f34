// The browser build played as a player plays it: taps on the canvas, a reload, two fingers on the pedal
// and the steering button, tilt, a hidden tab, and a second visit with the network gone.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import {
  openBrowser, openLevelOne, patience, placeOf, startAutopilot, state, tapButton, waitFor, waitForScene,
  waitForStoredPreferences,
} from './harness.mjs';
import { compareImages, decodePng } from './png.mjs';

const reference = new URL('./reference/level-start.png', import.meta.url).pathname;

describe('a first visit', { timeout: 15 * 60_000 }, () => {
  let b;
  let page;
  before(async () => {
    b = await openBrowser();
    page = b.page;
  });
  after(async () => b && (await b.close()));

  test('plays through consent (its privacy link in a new tab), menu and garage, and the autopilot wins level 1', { timeout: 8 * 60_000 }, async () => {
    await page.goto(b.url());
    await waitForScene(page, 'startup');
    const times = await page.evaluate(() => window.curbsideTimes);
    console.log(`# page load to the first frame: ${Math.round(times.startup)} ms`);
    // The consent dialog's privacy link opens in a new tab (answered here: there is no network).
    await b.context.route(/^https?:\/\/(?!127\.0\.0\.1)/, (r) => r.fulfill({ body: 'policy', contentType: 'text/plain' }));
    const popup = b.context.waitForEvent('page');
    await tapButton(page, 'PrivacyPolicy');
    const tab = await popup;
    await tab.waitForURL('https://curbside.example/privacy-policy');
    await tab.close();
    await tapButton(page, 'AdsManager.SetGDPRActivation', 'true');
    await waitForScene(page, 'menu');
    const menu = await page.evaluate(() => window.curbsideTimes.menu);
    console.log(`# page load to the first menu frame (consent tapped): ${Math.round(menu)} ms`);
    await openLevelOne(page);
    await tapButton(page, 'Generic_UI_Controllers.ObjectiveOk');
    await waitFor(page, 'the level to run', async () => (await state(page)).timeScale > 0);
    const before = await state(page);
    const started = Date.now();
    await startAutopilot(page);
    const end = await waitFor(page, 'the outcome', async () => {
      const s = await state(page);
      return s.outcome ? s : null;
    }, 6 * 60_000);
    assert.equal(end.outcome, 'win');
    const frames = end.frames - before.frames;
    const seconds = (Date.now() - started) / 1000;
    console.log(`# level 1 at 640x360: ${frames} frames in ${seconds.toFixed(1)} s (${(frames / seconds).toFixed(1)} fps), ` +
      `${((end.busyMs - before.busyMs) / frames).toFixed(1)} ms of each in the game's code and GL calls`);
    await waitFor(page, 'the reward', async () => (await state(page)).prefs.cash > (before.prefs.cash || 0));
    await waitForStoredPreferences(page);
  });

  test('a reload keeps the cash and the unlocked level', { timeout: 3 * 60_000 }, async () => {
    const saved = (await state(page)).prefs;
    assert.equal(saved.LevelLock1, 1);
    await page.reload();
    await waitForScene(page, 'menu');
    const loaded = (await state(page)).prefs;
    assert.equal(loaded.cash, saved.cash);
    assert.equal(loaded.LevelLock1, 1);
    // The win's run, kept as the level's ghost beside the preferences, came back from IndexedDB too.
    const ghost = '/home/web_user/.local/share/Curbside/Curbside/ghosts/Day01.ghost';
    assert.ok(await page.evaluate((path) => window.Module.FS.analyzePath(path).exists, ghost), `${ghost} is kept`);
  });

  test('the level looks as it should', { timeout: 3 * 60_000 }, async () => {
    await page.reload();
    await waitForScene(page, 'menu');
    // The picture at the screen's density, whatever the frame rate on this machine.
    await page.evaluate(() => Module.ccall('curbside_test_pin_view_density', null, ['number'], [window.devicePixelRatio]));
    await openLevelOne(page);
    // The objective dialog holds the level still: every run shows the same picture.
    await waitFor(page, 'the objective dialog', () =>
      page.evaluate(() => JSON.parse(Module.ccall('curbside_test_button', 'string', ['string', 'string'],
        ['Generic_UI_Controllers.ObjectiveOk', ''])) !== null));
    await page.waitForTimeout(1500);
    const shot = await page.locator('#canvas').screenshot();
    if (process.env.UPDATE_REFERENCE || !existsSync(reference)) {
      writeFileSync(reference, shot);
      console.log(`# wrote ${reference}`);
    }
    const diff = compareImages(decodePng(shot), decodePng(readFileSync(reference)));
    console.log(`# against the reference: mean difference ${diff.meanDifference.toFixed(2)}, ` +
      `${(diff.differingShare * 100).toFixed(2)}% of pixels differ`);
    assert.ok(diff.sameSize, 'the screenshot has the reference size');
    assert.ok(diff.meanDifference < 4 && diff.differingShare < 0.02, JSON.stringify(diff));
  });

  test('two fingers hold the throttle and the steering at once', { timeout: 2 * 60_000 }, async () => {
    await tapButton(page, 'Generic_UI_Controllers.ObjectiveOk');
    await waitFor(page, 'the level to run', async () => (await state(page)).timeScale > 0);
    const throttle = await placeOf(page, 'Throttle');
    const right = await placeOf(page, 'SteerRight');
    const cdp = await b.context.newCDPSession(page);
    const one = { x: throttle.x, y: throttle.y, id: 1 };
    const two = { x: right.x, y: right.y, id: 2 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [one] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [one, two] });
    const held = await waitFor(page, 'both controls held', async () => {
      const s = await state(page);
      return s.throttle > 0 && s.steer > 0 ? s : null;
    });
    await page.waitForTimeout(500);
    const still = await state(page);
    assert.ok(still.throttle > 0 && still.steer > 0, `held: ${JSON.stringify({ held, still })}`);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFor(page, 'the controls let go', async () => (await state(page)).throttle === 0);
  });

  test('the phone tilted to the right reads as gravity to the right', async () => {
    // Landscape (turned 90 degrees, the phone's top to the left): its right side down moves gravity
    // onto the sensor's -y axis, the screen's +x; the sensor reads against gravity.
    await page.evaluate(() => {
      Object.defineProperty(screen.orientation, 'angle', { configurable: true, get: () => 90 });
      const e = new DeviceMotionEvent('devicemotion', {
        accelerationIncludingGravity: { x: 9.80665 * 0.9, y: 9.80665 * 0.3, z: 0 } });
      window.dispatchEvent(e);
    });
    const s = await waitFor(page, 'the tilt', async () => {
      const t = await state(page);
      return Math.abs(t.tilt[0] - 0.3) < 0.01 ? t : null;
    }, 10_000);
    assert.ok(Math.abs(s.tilt[1] + 0.9) < 0.01, JSON.stringify(s.tilt));
  });

  test('a hidden tab pauses the level and stores the preferences', async () => {
    const storedBefore = await page.evaluate(() => Module.curbsideStored);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitFor(page, 'the pause', async () => (await state(page)).timeScale === 0, 10_000);
    await waitForStoredPreferences(page);
    assert.ok((await page.evaluate(() => Module.curbsideStored)) >= storedBefore);
  });

  test('after one visit the game starts with the network gone', { timeout: 3 * 60_000 }, async () => {
    await waitFor(page, 'the offline copy', () =>
      page.evaluate(async () => (await navigator.serviceWorker.ready).active !== null &&
        navigator.serviceWorker.controller !== null));
    // The visit (its reloads and the offline copy included) downloaded each file once.
    const downloads = {};
    for (const r of b.server.requests.filter((q) => q.status === 200)) {
      const path = new URL(r.path, 'http://host').pathname;
      downloads[path] = (downloads[path] || 0) + 1;
    }
    assert.ok(downloads['/curbside.wasm'] === 1 && downloads['/curbside.data'] === 1, JSON.stringify(downloads));
    assert.ok(Object.values(downloads).every((n) => n === 1), JSON.stringify(downloads));
    b.server.closeAllConnections();
    await new Promise((done) => b.server.close(done));
    await b.context.setOffline(true);
    await page.reload();
    await waitForScene(page, 'menu');
  });

  test('a damaged store is reported, kept aside, and the game starts', { timeout: 2 * 60_000 }, async () => {
    const file = '/home/web_user/.local/share/Curbside/Curbside/preferences.txt';
    await page.evaluate((path) => new Promise((done) => {
      Module.FS.writeFile(path, 'cash=12\n\u0000\u0001 not a preference line\n');
      Module.FS.syncfs(false, done);
    }), file);
    b.log.length = 0;
    await page.reload();
    const s = await waitForScene(page, 'startup').catch(() => waitForScene(page, 'menu'));
    assert.ok(s.running);
    assert.ok(b.log.some((l) => l.includes(file) && l.includes('damaged preferences file')), b.log.join('\n'));
    await waitFor(page, 'the copy of the damaged file', () =>
      page.evaluate((path) => Module.FS.analyzePath(path + '.damaged').exists, file));
  });
});

test('?script=demo.script plays the demo and prints its outcome', { timeout: 8 * 60_000 }, async () => {
  const b = await openBrowser();
  try {
    await b.page.goto(b.url('?script=demo.script'));
    await waitFor(b.page, 'the end of the script', () => b.page.evaluate(() => window.curbsideStatus !== undefined),
      6 * 60_000);
    assert.equal(await b.page.evaluate(() => window.curbsideStatus), 0);
    assert.ok(b.log.some((l) => l.startsWith('level 1 (day): win')), b.log.filter((l) => l.startsWith('level')).join('\n'));
    // The game's information lines are information on the console, not errors.
    assert.ok(b.log.some((l) => l.startsWith('window: ')), b.log.join('\n'));
    assert.deepEqual(b.errors.filter((l) => !/^(warning|error|curbside): /.test(l)), []);
  } finally {
    await b.close();
  }
});

// A name that leaves the data folder, one that a NUL byte would cut to a real script's name, and one whose
// line break would forge a line of the game's output: each refused, and echoed escaped on one line.
test('a script name that leaves the data folder or holds a control character is refused', async () => {
  const b = await openBrowser();
  try {
    for (const [query, echoed] of [['../data/demo.script', '../data/demo.script'],
      ['demo.script%00x', 'demo.script\\x00x'], ['x%0Alevel%201%20(day)%3A%20win', 'x\\nlevel 1 (day): win']]) {
      b.log.length = 0;
      await b.page.goto(b.url('?script=' + query));
      await waitFor(b.page, 'the refusal', () => b.page.evaluate(() => window.curbsideStatus !== undefined), patience);
      assert.equal(await b.page.evaluate(() => window.curbsideStatus), 2, query);
      const refusal = b.log.find((l) => l.includes('bad script name'));
      assert.ok(refusal && refusal.includes(echoed), `${query}: ${b.log.join('\n')}`);
      assert.ok(!b.log.some((l) => l.startsWith('level 1')), b.log.join('\n'));
    }
  } finally {
    await b.close();
  }
});

test('a phone held upright is asked to turn sideways, and the ask goes once it is', async () => {
  const b = await openBrowser();
  try {
    await b.page.setViewportSize({ width: 412, height: 915 });
    await b.page.goto(b.url());
    await waitFor(b.page, 'the ask to turn', () => b.page.isVisible('#turn'));
    assert.match(await b.page.textContent('#turn'), /Turn your phone sideways/);
    await b.page.setViewportSize({ width: 915, height: 412 });
    await waitFor(b.page, 'the ask to go', async () => !(await b.page.isVisible('#turn')));
  } finally {
    await b.close();
  }
});

test('without WebGL 2 the page says so', async () => {
  const b = await openBrowser(['--disable-webgl2']);
  try {
    await b.page.goto(b.url());
    await b.page.locator('#problem').waitFor({ state: 'visible' });
    assert.match(await b.page.locator('#problem').textContent(), /needs WebGL 2/);
  } finally {
    await b.close();
  }
});
