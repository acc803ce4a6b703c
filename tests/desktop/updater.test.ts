import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { callFromPage, startApp, type App, openPage } from './support/app';

const CONTROL = 'http://127.0.0.1:8789/control';

describe('the update check from the page', () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp();
    // Offer the update only after the page's own start-up check has gone by.
    await openPage(app.browser);
    await fetch(`${CONTROL}?reset=1`, { method: 'POST' });
  });
  afterAll(async () => {
    await fetch(`${CONTROL}?status=204`, { method: 'POST' });
    await app?.close();
  });

  it('answers the update object for a newer signed version', async () => {
    const answer = await callFromPage(app.browser, 'plugin:updater|check', {});
    expect(answer.status).toBe(200);
    const update = answer.value as Record<string, unknown>;
    expect(update).toMatchObject({ currentVersion: '0.1.1', version: '0.1.2' });
    expect(typeof update.rid).toBe('number');
    expect(update.rawJson).toMatchObject({ version: '0.1.2' });
  });

  it('downloads and verifies the package, then reports that this system cannot start it', async () => {
    const update = (await callFromPage(app.browser, 'plugin:updater|check', {})).value as { rid: number };
    const answer = await callFromPage(app.browser, 'plugin:updater|download_and_install', { rid: update.rid, onEvent: 1 });
    expect(answer).toMatchObject({ ok: false, value: 'the system cannot find the file specified' });
  });

  it('offers nothing when the server has no update', async () => {
    await fetch(`${CONTROL}?status=204`);
    expect((await callFromPage(app.browser, 'plugin:updater|check', {})).value).toBeNull();
  });
});
