// The page around the game: the loading bar, the messages of a browser that
// cannot run it or keep its progress, and the game's start. Its texts come
// from the game's language tables (texts.js, written by the build from the
// Web_ rows of UI.csv).
(function () {
  var query = new URLSearchParams(location.search);
  var tables = window.RINGFORGE_TEXTS || { English: {} };
  var langs = query.get('lang') ? [query.get('lang')] : (navigator.languages || [navigator.language || 'en']);
  var table = tables.English;
  for (var i = 0; i < langs.length; ++i) {
    var l = String(langs[i]).toLowerCase();
    if (l.indexOf('zh') === 0) { table = tables.Chinese; break; }
    if (l.indexOf('en') === 0) { table = tables.English; break; }
  }
  function t(key) { return (table && table[key]) || tables.English[key] || key; }
  document.documentElement.lang = table === tables.Chinese ? 'zh-CN' : 'en';

  var cover = document.getElementById('cover');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');
  var action = document.getElementById('action');
  var banner = document.getElementById('banner');
  var bannerText = document.getElementById('bannerText');
  var bannerAction = document.getElementById('bannerAction');
  document.getElementById('title').textContent = t('UI_GameTitle');
  message.textContent = t('Web_Loading');

  var bar = document.getElementById('bar');
  function showCover(text, label, onTap) {
    cover.classList.remove('gone');
    bar.hidden = true;
    message.textContent = text;
    action.hidden = !label;
    if (label) {
      action.textContent = label;
      action.onclick = onTap;
    }
  }
  function showBanner(text, label, onTap) {
    bannerText.textContent = text;
    bannerAction.textContent = label;
    bannerAction.onclick = onTap;
    banner.classList.add('shown');
  }
  function reload() { location.reload(); }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showCover(t('Web_NoWasm'));
    document.title = 'ringforge: failed: no WebAssembly';
    return;
  }

  var canvas = document.getElementById('canvas');
  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // "Downloading data... (done/total)" while the data comes in.
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
    onRuntimeInitialized: function () {
      fill.style.width = '100%';
      cover.classList.add('gone');
      canvas.focus();
    },
    // The player left the game (the consent's exit button): the page offers
    // to start it again. A driver script's end is read from the title instead.
    rfEnded: function (code) {
      console.log('page: the game ended (exit code ' + code + ')');
      if (query.get('script') !== null) return;
      document.title = 'ringforge: ended';
      showCover(t('Web_Ended'), t('Web_Reload'), reload);
    },
    onAbort: function (what) {
      document.title = 'ringforge: failed: ' + what;
      showCover(t('Web_Crashed'), t('Web_Reload'), reload);
    },
    // The player's folder could not be read or written (rfPersist in pre.js).
    rfStorageProblem: function (when, err) {
      console.warn('storage: cannot ' + when + ' the player files: ' + err);
      if (when === 'load') {
        // Never write over what could not be read: this session keeps nothing.
        Module.rfNoStorage = true;
        showBanner(t('Web_LoadFailed'), t('Web_Reload'), reload);
      } else {
        showBanner(t('Web_SaveFailed'), t('Web_Retry'), function () {
          banner.classList.remove('shown');
          Module.rfPersist();
        });
      }
    },
    rfStorageFine: function () {
      if (bannerAction.onclick && bannerText.textContent === t('Web_SaveFailed')) banner.classList.remove('shown');
    },
  };

  function start() {
    var s = document.createElement('script');
    s.src = 'ringforge.js';
    s.onerror = function () {
      document.title = 'ringforge: failed: cannot load ringforge.js';
      showCover(t('Web_Crashed'), t('Web_Reload'), reload);
    };
    document.body.appendChild(s);
  }

  // A browser without storage (turned off, or a private window that refuses
  // it) can still play, once the player knows nothing will be kept.
  function noStorage() {
    document.title = 'ringforge: no storage';
    showCover(t('Web_NoStorage'), t('Web_PlayAnyway'), function () {
      action.hidden = true;
      bar.hidden = false;
      message.textContent = t('Web_Loading');
      Module.rfNoStorage = true;
      start();
    });
  }
  try {
    if (!window.indexedDB) return noStorage();
    var probe = indexedDB.open('ringforge-check');
    probe.onsuccess = function () { probe.result.close(); start(); };
    probe.onerror = function () { noStorage(); };
  } catch (e) {
    noStorage();
  }
})();
