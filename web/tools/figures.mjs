// Figures of the browser build beside the native one, in one run on this machine: the first visit's
// download (gzip), page load (or process start) to the first frame and to the menu, and the frame time
// over the demo's level, both at 1280x720 on the software renderer.
// Usage (from web/): WEB_VIEWPORT=1280x720 node tools/figures.mjs NATIVE_BINARY
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { openBrowser, siteDir, waitFor } from '../tests/harness.mjs';

const native = process.argv[2];
const root = new URL('../../', import.meta.url).pathname;
const gz = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';

let web = 0;
for (const f of readdirSync(siteDir)) web += gz(join(siteDir, f));
let nativeBytes = gz(native);
const walk = (dir) => readdirSync(dir).forEach((f) => {
  const p = join(dir, f);
  statSync(p).isDirectory() ? walk(p) : (nativeBytes += gz(p));
});
walk(join(root, 'data'));
console.log(`download, gzip: browser ${mb(web)} (page, JS, wasm, data, fonts); native ${mb(nativeBytes)} (binary and data, fonts from the system)`);

const b = await openBrowser();
await b.page.goto(b.url('?script=demo.script'));
await waitFor(b.page, 'the demo', () => b.page.evaluate(() => window.curbsideStatus !== undefined), 10 * 60_000);
const t = await b.page.evaluate(() => window.curbsideTimes);
const n = await b.page.evaluate(() => window.curbsideFrames);
await b.close();
const levelMs = (t.end - t.level) / (n.end - n.level);
console.log(`browser: page load to first frame ${Math.round(t.startup)} ms, to the menu ${Math.round(t.menu)} ms ` +
  `(the splash waits 4 s of game time), level ${levelMs.toFixed(1)} ms a frame over ${n.end - n.level} frames ` +
  `(paced at most 60 a second)`);

// Natively the same script in a window of the same size: its wall time over its frames.
const prefs = join(mkdtempSync(join(tmpdir(), 'curbside-native-')), 'prefs.txt');
const start = process.hrtime.bigint();
const run = spawnSync(native, ['--script', join(root, 'data/demo.script'), '--prefs', prefs], {
  env: { ...process.env, SDL_VIDEODRIVER: process.env.SDL_VIDEODRIVER || 'offscreen' }, encoding: 'utf8' });
const wall = Number(process.hrtime.bigint() - start) / 1e6;
const line = (run.stdout || '').split('\n').find((l) => l.startsWith('level 1')) || '(no outcome line)';
console.log(`native: the whole demo ${Math.round(wall)} ms for ${n.end} frames (${(wall / n.end).toFixed(1)} ms a frame, ` +
  `paced at most 60 a second); browser the same: ${Math.round(t.end)} ms (${(t.end / n.end).toFixed(1)} ms a frame); ${line}`);
