// Drives the built site in the system's chromium, headless, with WebGL 2 on the software renderer.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../tools/serve.mjs';

export const siteDir = new URL('../../build/web/', import.meta.url).pathname;
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
// Generous: the first visit compiles the wasm and the software renderer draws every frame.
export const patience = 120_000;

// A fresh browser profile, the site served on 127.0.0.1, and a touch-screen page of 640x360 (small, for
// the software renderer; WEB_VIEWPORT=1280x720 measures at the desktop window's size).
const [viewWidth, viewHeight] = (process.env.WEB_VIEWPORT || '640x360').split('x').map(Number);
export async function openBrowser(extraArgs = []) {
  const server = await serve(siteDir);
  const profile = mkdtempSync(join(tmpdir(), 'curbside-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    // playwright adds --no-sandbox unless the sandbox is asked for; root cannot have it.
    chromiumSandbox: process.getuid() !== 0,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
      '--autoplay-policy=no-user-gesture-required', ...extraArgs],
    viewport: { width: viewWidth, height: viewHeight },
    deviceScaleFactor: 1,
    hasTouch: true,
  });
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  const errors = [];  // what the console shows as errors
  page.on('console', (m) => {
    log.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const url = (query = '') => `http://127.0.0.1:${server.address().port}/index.html${query}`;
  async function close() {
    await context.close();
    server.closeAllConnections();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  return { server, context, page, log, errors, url, close };
}

function call(page, name, args = []) {
  return page.evaluate(([n, a]) => {
    if (!window.Module || !window.Module.ccall || !window.Module.calledRun) return null;
    return JSON.parse(window.Module.ccall(n, 'string', a.map(() => 'string'), a));
  }, [name, args]);
}

export const state = (page) => call(page, 'curbside_test_state');

export async function waitFor(page, what, check, timeout = patience) {
  const start = Date.now();
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(150);
  }
}

export async function waitForScene(page, scene) {
  return waitFor(page, `the ${scene} scene`, async () => {
    const s = await state(page);
    return s && s.running && s.scene === scene ? s : null;
  });
}

// Canvas fractions to page pixels.
async function toPage(page, where) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + where.x * box.width, y: box.y + where.y * box.height };
}

// Taps the canvas where the button bound to `operation` is, once a tap there would reach it and it stands
// still (panels slide and zoom in). An ad that comes up meanwhile is closed by its close control, as a
// player would.
export async function tapButton(page, operation, argument = '') {
  let last = null;
  const where = await waitFor(page, `a tappable ${operation}(${argument})`, async () => {
    const ad = await call(page, 'curbside_test_ad_close');
    if (ad) {
      const p = await toPage(page, ad);
      await page.touchscreen.tap(p.x, p.y);
      last = null;
      return null;
    }
    const now = await call(page, 'curbside_test_button', [operation, argument]);
    const still = now && last && JSON.stringify(now) === JSON.stringify(last);
    last = now;
    return still ? now : null;
  });
  const p = await toPage(page, where);
  await page.touchscreen.tap(p.x, p.y);
}

// From the menu to level 1 by day, through the mode panel and the garage, tapped as a player does.
export async function openLevelOne(page) {
  await tapButton(page, 'Menu_UI_Controllers.TapToPlay');
  await tapButton(page, 'Menu_UI_Controllers.ModePanelButtonsCall', '1');
  await tapButton(page, 'Menu_UI_Controllers.GaragePanelButtonsCall', '3');
  await tapButton(page, 'Menu_UI_Controllers.SelectLevel', '1');
  await tapButton(page, 'Menu_UI_Controllers.Play');
  await waitForScene(page, 'level');
}

export async function placeOf(page, objectName) {
  const where = await waitFor(page, `the object ${objectName}`, () => call(page, 'curbside_test_object', [objectName]));
  return toPage(page, where);
}

export const startAutopilot = (page) => page.evaluate(() => window.Module.ccall('curbside_test_autopilot', null, [], []));

// Waits until every saved change reached the browser's persistent storage.
export async function waitForStoredPreferences(page) {
  await waitFor(page, 'the preferences to be stored', () =>
    page.evaluate(() => window.Module.curbsideStored > 0 && !window.Module.curbsideStorageBusy));
}
