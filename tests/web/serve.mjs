// What the browser tests share: the system's Chromium, and a static server for the site.
import { spawn, execFileSync } from 'node:child_process';

// Chromium on PATH, or $CHROMIUM.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return '/usr/bin/chromium';
  }
}

// python3 -m http.server on a port the system picks; resolves with the server and its port.
export function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                     '--directory', dir], { stdio: ['ignore', 'pipe', 'pipe'] });
    const timer = setTimeout(() => reject(new Error('http.server did not start in 10 s')), 10_000);
    server.stdout.on('data', (chunk) => {
      const m = /port (\d+)/.exec(String(chunk));
      if (m) {
        clearTimeout(timer);
        resolve({ server, port: Number(m[1]) });
      }
    });
    server.stderr.on('data', () => {});  // one access-log line per request
    server.on('exit', (code) => reject(new Error(`http.server exited with ${code}`)));
  });
}
