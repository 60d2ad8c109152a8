// Opens a page in Debian's headless Chromium, speaking the browser's debugging
// protocol over a pipe (no extra packages), and waits until the page's title
// says it is done ("<prefix>done ..." or "<prefix>failed ..."). Prints the
// page's console, takes a screenshot and, if asked, reloads the page and waits
// again (the same browser profile, so what the page stored stays).
//
// node scripts/web/browse.mjs --url URL [--shot FILE.png] [--reloads N]
//      [--prefix "ringforge: "] [--timeout SECONDS] [--profile DIR] [--size 540x960]
//      [--clicks "X,Y[,SECONDS];..."]   taps on the first load, in CSS pixels, each
//                                       after a wait (1 s unless given), a
//                                       screenshot after each when --shot is set
//      [--touch 1]                      those taps as touches instead of the mouse
//      [--pull PAGEDIR:DIR]             after each load, copies the files of a
//                                       folder of the page's virtual file system
//                                       (Module.FS) into DIR
//      [--next "URL URL ..."]           after the first load, opens these in turn
//                                       (same profile), each once the page has
//                                       written its storage through
//      [--shots-on "[N:]TEXT@S=NAME;..."]  a screenshot of the page S seconds after a
//                                       console line containing TEXT (of load N
//                                       only, when given), as NAME.png
//                                       in --shot-dir DIR (or beside --shot), each once
//      [--fps-on "TEXT@S"]              after a console line containing TEXT, counts
//                                       the game's frames (Module.rfFrames) for S
//                                       seconds and prints "fps: N"
//      [--dpr N]                        the device pixel ratio (1 unless given)
//      [--init-script JS]               runs in every page before its own scripts
//      [--until TITLE]                  a load is done when the title starts with
//                                       TITLE (instead of "<prefix>done")
// Exit code 0 when every load ended "done", 1 otherwise.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const args = { url: '', shot: '', reloads: 0, prefix: 'ringforge: ', timeout: 60, profile: '', size: '540x960', clicks: '',
  pull: '', next: '', 'shots-on': '', 'shot-dir': '', 'fps-on': '', dpr: 1, touch: 0, 'init-script': '', until: '' };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in args)) {
    console.error(`unknown option --${key}`);
    process.exit(2);
  }
  args[key] = typeof args[key] === 'number' ? Number(process.argv[i + 1]) : process.argv[i + 1];
}
if (!args.url) {
  console.error('usage: browse.mjs --url URL [--shot FILE.png] [--reloads N] [--prefix TEXT] [--timeout S]');
  process.exit(2);
}
const profile = args.profile || mkdtempSync(join(tmpdir(), 'ringforge-web-'));
const [width, height] = args.size.split('x').map(Number);

const chrome = spawn(process.env.CHROMIUM || 'chromium', [
  '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
  '--autoplay-policy=no-user-gesture-required', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
  `--window-size=${width},${height}`, 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let chromeLog = '';
chrome.stderr.on('data', (d) => { chromeLog += d; });

const toBrowser = chrome.stdio[3];
const fromBrowser = chrome.stdio[4];
let nextId = 1;
const waiting = new Map();
const listeners = [];
let buffer = Buffer.alloc(0);
fromBrowser.on('data', (chunk) => {
  buffer = Buffer.concat([buffer, chunk]);
  let end;
  while ((end = buffer.indexOf(0)) >= 0) {
    const msg = JSON.parse(buffer.subarray(0, end).toString('utf8'));
    buffer = buffer.subarray(end + 1);
    if (msg.id && waiting.has(msg.id)) {
      const { resolve, reject } = waiting.get(msg.id);
      waiting.delete(msg.id);
      if (msg.error) reject(new Error(`${msg.error.message}`));
      else resolve(msg.result);
    } else if (msg.method) {
      for (const l of listeners) l(msg);
    }
  }
});

function send(method, params = {}, sessionId = undefined) {
  const id = nextId++;
  const msg = { id, method, params };
  if (sessionId) msg.sessionId = sessionId;
  toBrowser.write(JSON.stringify(msg) + '\0');
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let t0 = Date.now();  // the start of the current load, for the console's times

async function main() {
  const { targetInfos } = await send('Target.getTargets');
  const page = targetInfos.find((t) => t.type === 'page');
  const { sessionId } = await send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
  const s = (m, p) => send(m, p, sessionId);
  let currentLoad = 1;
  const shotsOn = args['shots-on'].split(';').filter(Boolean).map((e) => {
    let [when, name] = e.split('=');
    let load = 0;  // any load
    const m = /^(\d+):/.exec(when);
    if (m) {
      load = Number(m[1]);
      when = when.slice(m[0].length);
    }
    const at = when.lastIndexOf('@');
    return { text: at >= 0 ? when.slice(0, at) : when, delay: at >= 0 ? Number(when.slice(at + 1)) : 0.5, name, load, done: false };
  });
  const shotDir = args['shot-dir'] || (args.shot ? args.shot.replace(/[^/]*$/, '') : '');
  const pending = [];
  const capture = async (name) => {
    const { data } = await s('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(shotDir || '.', `${name}.png`), Buffer.from(data, 'base64'));
    console.log(`page screenshot: ${name}.png`);
  };
  let fpsOn = null;
  if (args['fps-on']) {
    const at = args['fps-on'].lastIndexOf('@');
    fpsOn = { text: args['fps-on'].slice(0, at), secs: Number(args['fps-on'].slice(at + 1)), done: false };
  }
  const frames = async () => {
    const r = await s('Runtime.evaluate', { expression: '(window.Module && Module.rfFrames) || 0', returnByValue: true });
    return r.result.value;
  };
  listeners.push((msg) => {
    if (msg.sessionId !== sessionId) return;
    if (msg.method === 'Runtime.consoleAPICalled') {
      const text = msg.params.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' ');
      console.log(`[${((Date.now() - t0) / 1000).toFixed(2)}s console.${msg.params.type}] ${text}`);
      for (const e of shotsOn) {
        if (e.done || (e.load && e.load !== currentLoad) || !text.includes(e.text)) continue;
        e.done = true;
        pending.push(sleep(e.delay * 1000).then(() => capture(e.name)).catch((err) => console.log(`page screenshot ${e.name}: ${err.message}`)));
      }
      if (fpsOn && !fpsOn.done && text.includes(fpsOn.text)) {
        fpsOn.done = true;
        pending.push((async () => {
          await sleep(1000);  // past the first frames of the screen
          const a = await frames(), ta = Date.now();
          await sleep(fpsOn.secs * 1000);
          const b = await frames(), tb = Date.now();
          console.log(`fps: ${((b - a) / ((tb - ta) / 1000)).toFixed(1)} (the game's frames over ${((tb - ta) / 1000).toFixed(1)} s)`);
        })().catch((err) => console.log(`fps: ${err.message}`)));
      }
    } else if (msg.method === 'Runtime.exceptionThrown') {
      const d = msg.params.exceptionDetails;
      console.log(`[exception] ${d.exception ? d.exception.description : d.text}`);
    }
  });
  await s('Runtime.enable');
  await s('Page.enable');
  if (args['init-script']) await s('Page.addScriptToEvaluateOnNewDocument', { source: args['init-script'] });
  await s('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: Number(args.dpr), mobile: false });

  const next = args.next.split(/\s+/).filter(Boolean);
  const loads = 1 + (next.length ? next.length : args.reloads);
  let ok = true;
  for (let load = 0; load < loads; ++load) {
    if (load > 0) {
      // What the last page saved must be in storage before the next one opens.
      for (let i = 0; i < 100; ++i) {
        const r = await s('Runtime.evaluate', {
          expression: '!!(window.Module && Module.rfPersistBusy && Module.rfPersistBusy())', returnByValue: true });
        if (!r.result.value) break;
        await sleep(100);
      }
    }
    const started = Date.now();
    t0 = started;
    currentLoad = load + 1;
    if (load === 0) await s('Page.navigate', { url: args.url });
    else if (next.length) await s('Page.navigate', { url: next[load - 1] });
    else await s('Page.reload', { ignoreCache: false });
    let title = '';
    while (Date.now() - started < args.timeout * 1000) {
      await sleep(100);
      try {
        const r = await s('Runtime.evaluate', { expression: 'document.title', returnByValue: true });
        title = r.result.value || '';
      } catch {
        title = '';
      }
      if (title.startsWith(args.prefix + 'done') || title.startsWith(args.prefix + 'failed')) break;
      if (args.until && title.startsWith(args.until)) break;
    }
    const secs = ((Date.now() - started) / 1000).toFixed(2);
    if (load === 0 && args.clicks) {
      let n = 0;
      for (const c of args.clicks.split(';').filter(Boolean)) {
        const [x, y, wait] = c.split(',').map(Number);
        await sleep((wait || 1) * 1000);
        if (Number(args.touch)) {
          await s('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
          await sleep(50);
          await s('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        } else {
          for (const type of ['mousePressed', 'mouseReleased'])
            await s('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
        }
        console.log(`tap ${++n} at ${x},${y}`);
        if (args.shot) {
          await sleep(700);
          const { data } = await s('Page.captureScreenshot', { format: 'png' });
          writeFileSync(args.shot.replace(/\.png$/, `-tap${n}.png`), Buffer.from(data, 'base64'));
        }
      }
    }
    await Promise.all(pending.splice(0));
    const done = args.until ? title.startsWith(args.until) : title.startsWith(args.prefix + 'done');
    console.log(`load ${load + 1}: "${title}" after ${secs}s`);
    if (!done) ok = false;
    if (args.pull) {
      const [from, to] = args.pull.split(':');
      const expression = `(() => {
        const F = Module.FS, out = {};
        for (const n of F.readdir(${JSON.stringify(from)})) {
          const p = ${JSON.stringify(from)} + '/' + n;
          if (n.startsWith('.') || !F.isFile(F.stat(p).mode)) continue;
          const d = F.readFile(p);
          let b = '';
          for (let i = 0; i < d.length; i += 0x8000) b += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
          out[n] = btoa(b);
        }
        return out;
      })()`;
      const r = await s('Runtime.evaluate', { expression, returnByValue: true });
      if (r.exceptionDetails) {
        console.log(`pull: ${r.exceptionDetails.exception ? r.exceptionDetails.exception.description : r.exceptionDetails.text}`);
        ok = false;
      } else {
        mkdirSync(to, { recursive: true });
        for (const [n, b64] of Object.entries(r.result.value)) writeFileSync(join(to, n), Buffer.from(b64, 'base64'));
        console.log(`pulled ${Object.keys(r.result.value).length} files from ${from} into ${to}`);
      }
    }
    if (args.shot) {
      const file = loads > 1 ? args.shot.replace(/\.png$/, `-${load + 1}.png`) : args.shot;
      const { data } = await s('Page.captureScreenshot', { format: 'png' });
      writeFileSync(file, Buffer.from(data, 'base64'));
      console.log(`screenshot: ${file}`);
    }
  }
  return ok;
}

const timer = setTimeout(() => {
  console.error('the browser did not answer in time');
  chrome.kill('SIGKILL');
  process.exit(1);
}, (args.timeout * (1 + Math.max(args.reloads, args.next.split(/\s+/).filter(Boolean).length)) + 30) * 1000);

main().then(
  (ok) => {
    clearTimeout(timer);
    send('Browser.close').catch(() => {});
    setTimeout(() => { chrome.kill('SIGKILL'); process.exit(ok ? 0 : 1); }, 500);
  },
  (err) => {
    console.error(`browse: ${err.message}`);
    if (process.env.VERBOSE) console.error(chromeLog);
    chrome.kill('SIGKILL');
    process.exit(1);
  },
);
