// The browser build in a phone-shaped page (915 x 412 CSS pixels at a device pixel ratio of 2.625, touch)
// on this machine's software WebGL: a player's first visit (consent, menu, garage) to level 1, which the
// autopilot then drives on the page's own clock, sampled twice a second.
// Prints the frame rate while the level runs, how far game time kept up with real time, the canvas and
// 3D view sizes, and the longest main-thread task of the start.
// Usage (from web/): node tools/phone.mjs [--demo] [SITE_DIR]
// --demo plays ?script=demo.script instead: the same level on fixed 1/60 s steps, for builds too slow for
// the taps to find their buttons standing still (game time then follows the frames, not the clock).
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from './serve.mjs';
import { startAutopilot, tapButton, waitForScene } from '../tests/harness.mjs';

const demo = process.argv.includes('--demo');
const siteArg = process.argv.slice(2).find((a) => !a.startsWith('--'));
const site = resolve(siteArg || new URL('../../build/web/', import.meta.url).pathname);
const server = await serve(site);
const profile = mkdtempSync(join(tmpdir(), 'curbside-phone-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  chromiumSandbox: process.getuid() !== 0,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
    '--disable-component-update', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
  viewport: { width: 915, height: 412 },
  deviceScaleFactor: Number(process.env.PHONE_DPR || 2.625),
  isMobile: true,
  hasTouch: true,
});
const page = context.pages()[0] || (await context.newPage());
await page.addInitScript(() => {
  window.curbsideLongTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.curbsideLongTasks.push([e.startTime, Math.round(e.duration)]);
  }).observe({ type: 'longtask', buffered: true });
});
const address = `http://127.0.0.1:${server.address().port}/index.html`;
if (demo) {
  await page.goto(address + '?script=demo.script');
} else {
  await page.goto(address);
  await playToLevel();
}

async function playToLevel() {
await waitForScene(page, 'startup');
await tapButton(page, 'AdsManager.SetGDPRActivation', 'true');
await waitForScene(page, 'menu');
await tapButton(page, 'Menu_UI_Controllers.TapToPlay');
await tapButton(page, 'Menu_UI_Controllers.ModePanelButtonsCall', '1');
await tapButton(page, 'Menu_UI_Controllers.GaragePanelButtonsCall', '3');
await tapButton(page, 'Menu_UI_Controllers.SelectLevel', '1');
await tapButton(page, 'Menu_UI_Controllers.Play');
await waitForScene(page, 'level');
await tapButton(page, 'Generic_UI_Controllers.ObjectiveOk');
await startAutopilot(page);
}

const state = () => page.evaluate(() => {
  if (!window.Module || !window.Module.calledRun || !window.Module.ccall) return null;
  const s = JSON.parse(window.Module.ccall('curbside_test_state', 'string', [], []));
  s.wall = performance.now();
  s.canvas = [document.getElementById('canvas').width, document.getElementById('canvas').height];
  return s;
});

const samples = [];
const deadline = Date.now() + 10 * 60_000;
while (Date.now() < deadline) {
  const s = await state().catch(() => null);
  if (s) samples.push(s);
  if ((s && s.outcome) || (await page.evaluate(() => window.curbsideStatus !== undefined))) break;
  await page.waitForTimeout(500);
}
// The start: until the first frame of the start-up scene is drawn.
const tasks = await page.evaluate(() => window.curbsideLongTasks
  .filter(([start]) => start <= (window.curbsideTimes.startup || Infinity)).map(([, length]) => length));
await context.close();
server.closeAllConnections();
server.close();
rmSync(profile, { recursive: true, force: true });

// The stretch in which the level runs at full time scale.
const inPlay = samples.filter((s) => s.running && s.scene === 'level' && s.timeScale === 1 && !s.outcome);
if (inPlay.length < 2) {
  console.log('phone: the level never ran');
  process.exit(1);
}
const first = inPlay[0];
const last = inPlay[inPlay.length - 1];
const wall = (last.wall - first.wall) / 1000;
const frames = last.frames - first.frames;
const game = last.gameSeconds === undefined ? NaN : last.gameSeconds - first.gameSeconds;
console.log(`phone 915x412 @2.625: canvas ${last.canvas.join('x')}, 3D view at ${last.viewDensity ? Math.round(last.viewDensity * 100) / 100 + ' device px per CSS px' : 'full density'}; ` +
  `level ${(frames / wall).toFixed(1)} fps (${frames} frames in ${wall.toFixed(1)} s), ` +
  `${((last.busyMs - first.busyMs) / frames).toFixed(1)} ms of each in the game's code; ` +
  `game time ${game.toFixed(1)} s in ${wall.toFixed(1)} s of real time (${(game / wall).toFixed(2)}x)`);
console.log(`phone: start-up tasks over 50 ms: ${tasks.length ? tasks.join(', ') + ' ms' : 'none'}`);
