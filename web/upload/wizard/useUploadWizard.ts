import { message } from "antd";
import { useEffect, useRef, useState } from "react";
import { errorText, holdSignInPage, onSessionEnd, useAction, type Album } from "../../api";
import {
  cleanupConversions,
  convertToWebp,
  generateThumbnail,
  listLocalPhotos,
  pickFolder,
  readLocalFile,
  rejectionText,
  uploadToBunny,
  type FileEntry,
} from "../../host";
import { fetchAlbumPhotos, registerPhotos, saveBibConfig } from "../api";
import { useBibConfiguration } from "../bib/useBibConfiguration";
import { getSettings } from "../storageSettings";
import type { LocalPhoto, RecognitionStatus, WizardItem, WizardStep } from "../types";
import { readAlbumNames } from "./albumNames";
import { useBatchGeneration } from "./batchGeneration";
import { batchProgress, timeLeftText } from "./batchProgress";
import {
  cleanUp,
  forgetMissingConversions,
  prepareBatch,
  registerBatch,
  transfer,
  type Batch,
  type BatchOutcome,
  type BatchPorts,
  type BatchWatch,
  type FailedStage,
  type PhotoWork,
} from "./batchRunner";
import { conversionConcurrency } from "./conversionScheduler";
import { duplicateNameRefusal, galleryNameRefusal, uploadablePhotos } from "./folderPhotos";
import { recognitionSummary, type RecognitionSummary } from "./recognitionProgress";
import { useFrameFlush } from "./useFrameFlush";
import { viewStore } from "./viewStore";
import { useRecognitionPolling } from "./useRecognitionPolling";

export interface UploadWizardProps {
  eventId: string;
  eventFolder: string;
  album: Album;
  onUploaded: () => void;
}

export const SESSION_ENDED =
  "Tu sesión terminó durante la subida. Inicia sesión de nuevo y vuelve a subir la carpeta: las fotos ya guardadas no se suben otra vez.";

const PAGE_TITLE = "Brisalen";

const hostPorts: Omit<BatchPorts, "albumNames"> = {
  host: { convertToWebp, generateThumbnail, uploadToBunny, readLocalFile, cleanupConversions, listLocalPhotos },
  settings: getSettings,
  register: registerPhotos,
  concurrency: conversionConcurrency(navigator.hardwareConcurrency),
  now: () => performance.now(),
};

/** What the progress panel shows, renewed from the batch at most once a frame. */
export interface BatchView {
  /** The batch's own records: the panel reads the rows it draws, nothing is copied per photo. */
  work: readonly PhotoWork[];
  converted: number;
  done: number;
  total: number;
  percent: number;
  timeLeft: string | null;
  /** The photo being uploaded, kept in view. */
  uploading: number;
}

const NO_VIEW: BatchView = { work: [], converted: 0, done: 0, total: 0, percent: 0, timeLeft: null, uploading: -1 };

function viewOf(batch: Batch | null, failed: boolean): BatchView {
  if (!batch) return NO_VIEW;
  const { work } = batch;
  const progress = batchProgress(work);
  return {
    work,
    ...progress,
    timeLeft: failed ? null : timeLeftText(progress, batch.uploadTimes),
    uploading: work.findIndex((item) => item.status === "uploading"),
  };
}

/** The wizard's state, shown from the batch that the runner's functions carry on. */
export function useUploadWizard({ eventId, eventFolder, album, onUploaded }: UploadWizardProps) {
  const [open, setOpen] = useState(false);
  const [step, setStep] = useState<WizardStep>("folder");
  const [failedStage, setFailedStage] = useState<FailedStage | null>(null);
  const [folder, setFolder] = useState<string | null>(null);
  const [listed, setListed] = useState<WizardItem[]>([]);
  // The panel follows the batch from here; the dialog draws again only when the percentage changes (the title).
  const [progress] = useState(() => viewStore<BatchView>(NO_VIEW));
  const [percent, setPercent] = useState(0);
  const [batchPhotos, setBatchPhotos] = useState<LocalPhoto[]>([]);
  const [failure, setFailure] = useState<string | null>(null);
  const [retryable, setRetryable] = useState(false);
  const [skipped, setSkipped] = useState<LocalPhoto[]>([]);
  // A batch has been made ready: its view replaces the folder's listing.
  const [batchReady, setBatchReady] = useState(false);
  const [detectBibs, setDetectBibs] = useState(true);
  const [recognition, setRecognition] = useState<RecognitionStatus | null>(null);
  const [summary, setSummary] = useState<RecognitionSummary | null>(null);
  const batch = useRef<Batch | null>(null);
  const running = useRef<Promise<BatchOutcome> | null>(null);
  // Per batch: the bib step has been left by "Continuar"; the registration has been started.
  const flow = useRef({ detect: true, bibDone: false, registering: false, succeeded: false, sessionEnded: false });
  const release = useRef<(() => void) | null>(null);
  // One run of each action per opening: a second press (a double click, Enter held) starts nothing.
  const actions = useAction();
  // Whether the dialog is up, at once: a second press (a double click, Enter held) may come before it is drawn.
  const shown = useRef(false);
  const stepNow = useRef<WizardStep>("folder");
  const generation = useBatchGeneration();
  const bib = useBibConfiguration();

  const goTo = (next: WizardStep) => {
    stepNow.current = next;
    setStep(next);
  };

  const showView = (view: BatchView) => {
    progress.set(view);
    setPercent(view.percent);
  };
  const flush = useFrameFlush(() => showView(viewOf(batch.current, stepNow.current === "error")));

  const fail = (stage: FailedStage, text: string, canRetry = false) => {
    setFailure(text);
    setFailedStage(stage);
    setRetryable(canRetry);
    goTo("error");
    flush();
  };

  useRecognitionPolling(open && step === "recognition", eventId, (status) => {
    setRecognition(status);
    if (status.complete) {
      setSummary(recognitionSummary(status));
      goTo("done");
    }
  });

  // The window's title carries the batch's percentage while it runs.
  const batchRuns =
    open && batchReady && (step === "convert" || step === "bib" || step === "upload" || step === "register");
  useEffect(() => {
    if (!batchRuns) return;
    document.title = `${percent} % · ${PAGE_TITLE}`;
  }, [batchRuns, percent]);
  useEffect(() => {
    if (!batchRuns) return;
    return () => {
      document.title = PAGE_TITLE;
    };
  }, [batchRuns]);

  useEffect(() => () => release.current?.(), []);

  // A session that cannot be renewed stops a batch under way; the page goes to sign-in once the wizard closes.
  useEffect(
    () =>
      onSessionEnd(() => {
        if (!shown.current || !release.current || flow.current.succeeded || flow.current.sessionEnded) return;
        flow.current.sessionEnded = true;
        fail(failedStageOf(stepNow.current), SESSION_ENDED);
      }),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- one subscription per wizard: it reads the batch through refs
    [],
  );

  const albumPorts = (): BatchPorts => ({
    ...hostPorts,
    albumNames: () => readAlbumNames((page) => fetchAlbumPhotos(album.id, page)),
  });
  const albumOf = () => ({ eventId, eventFolder, title: album.title, folder: album.folder });

  /** The watch of one opening: nothing new starts once it is over or the session has ended. */
  const watchFor = (live: () => boolean): BatchWatch => {
    // Photos before this one are converted; within one run a converted photo stays so, so each
    // change looks only past it, not at the whole batch again.
    let unconverted = 0;
    return {
      changed: () => {
        if (!live()) return;
        flush();
        const work = batch.current?.work;
        if (stepNow.current !== "convert" || !work) return;
        while (unconverted < work.length && (work[unconverted].converted || work[unconverted].uploaded))
          unconverted += 1;
        if (unconverted === work.length) goTo(flow.current.detect && !flow.current.bibDone ? "bib" : "upload");
      },
      stopped: () => !live() || flow.current.sessionEnded,
    };
  };

  /** Once the transfer has ended and the bib step is behind: the failure to show, or the registration. */
  async function finish(live: () => boolean) {
    const outcome = await running.current;
    const state = flow.current;
    if (!live() || !outcome || state.registering) return;
    if (outcome.outcome === "stopped") return;
    // On the bib step the photographer is marking plates: what happened is told once they go on.
    if (state.detect && !state.bibDone && stepNow.current === "bib") return;
    if (outcome.outcome === "failed") return fail(outcome.stage, outcome.failure, true);
    state.registering = true;
    await register(live);
  }

  async function register(live: () => boolean) {
    const current = batch.current!;
    goTo("register");
    const registered = await registerBatch(albumPorts(), current, albumOf(), flow.current.detect, watchFor(live));
    flow.current.registering = false;
    if (!live() || registered.outcome === "stopped") return;
    if (registered.outcome === "failed") return fail(registered.stage, registered.failure, true);
    flow.current.succeeded = true;
    release.current?.();
    release.current = null;
    goTo(flow.current.detect ? "recognition" : "done");
    onUploaded();
  }

  function startTransfer(live: () => boolean) {
    const current = batch.current!;
    const needsConversion = current.work.some((item) => !item.converted && !item.uploaded);
    goTo(needsConversion ? "convert" : flow.current.detect && !flow.current.bibDone ? "bib" : "upload");
    running.current = transfer(albumPorts(), current, watchFor(live));
    flush();
    void finish(live);
  }

  async function startBatch(live: () => boolean, picked: string, listing: FileEntry[], photos: LocalPhoto[]) {
    const prepared = await prepareBatch(albumPorts(), picked, listing, photos, albumOf(), watchFor(live));
    if (!live() || prepared.outcome === "stopped") return;
    if (prepared.outcome === "failed") return fail(prepared.stage, prepared.failure);
    batch.current = prepared.batch;
    setBatchReady(true);
    setSkipped(prepared.batch.skipped);
    setBatchPhotos(prepared.batch.work.map((item) => item.photo));
    showView(viewOf(prepared.batch, false));
    if (prepared.batch.work.length === 0) {
      flow.current.succeeded = true;
      return goTo("done");
    }
    startTransfer(live);
  }

  const openWizard = () => {
    if (shown.current) return;
    shown.current = true;
    const opening = generation.begin();
    goTo("folder");
    setFailedStage(null);
    setFolder(null);
    setListed([]);
    setBatchPhotos([]);
    showView(NO_VIEW);
    setFailure(null);
    setRetryable(false);
    setSkipped([]);
    setBatchReady(false);
    setRecognition(null);
    setSummary(null);
    batch.current = null;
    running.current = null;
    bib.reset();
    setOpen(true);
    void bib.loadStored(eventId, () => generation.current() === opening);
  };

  /** Closes at once; the batch's conversion folder goes once its running work has ended. */
  const discard = () => {
    shown.current = false;
    generation.begin();
    setOpen(false);
    const left = batch.current;
    const work = running.current;
    const letGo = release.current;
    release.current = null;
    void (async () => {
      if (work) await work;
      if (left) await cleanUp(hostPorts.host, left);
      letGo?.();
    })();
  };

  /** Converted photos or marked plates would be lost: closing asks first, until the batch has succeeded. */
  const wouldLoseWork = () =>
    !flow.current.succeeded &&
    (Boolean(batch.current?.work.some((item) => item.converted || item.uploaded)) ||
      bib.plateSet.plates.some((plate) => Object.keys(plate.plantillas).length > 0));

  const chooseFolder = async () => {
    if (!eventId || !eventFolder) {
      void message.error("No se pudo leer la carpeta del evento en el servidor. Recarga la pantalla.");
      return;
    }
    const opening = generation.current();
    // A second press while the picker or the listing runs would start a second batch.
    await actions.run(`choose ${opening}`, () => choose(opening));
  };

  const choose = async (opening: number) => {
    const live = () => generation.current() === opening;
    let picked: string | null;
    let listing: FileEntry[];
    let photos: LocalPhoto[];
    try {
      picked = await pickFolder();
    } catch (rejection) {
      if (live()) void message.error(`No se pudo abrir el selector de carpetas: ${rejectionText(rejection)}`);
      return;
    }
    if (!live() || picked === null) return;
    try {
      listing = await listLocalPhotos(picked);
      photos = uploadablePhotos(listing);
    } catch (rejection) {
      if (live()) fail("prepare", `No se pudo leer la carpeta: ${rejectionText(rejection)}`);
      return;
    }
    if (!live()) return;
    if (photos.length === 0) {
      void message.info("La carpeta no contiene fotos (jpg, png o webp).");
      return;
    }
    setFolder(picked);
    setListed(photos.map((photo) => ({ ...photo, status: "pending" })));
    const refusal = galleryNameRefusal(photos) ?? duplicateNameRefusal(photos);
    if (refusal) return fail("prepare", refusal);
    flow.current = { detect: detectBibs, bibDone: false, registering: false, succeeded: false, sessionEnded: false };
    release.current?.();
    release.current = holdSignInPage();
    goTo("convert");
    await startBatch(live, picked, listing, photos);
  };

  const continueToUpload = async () => {
    const opening = generation.current();
    if (!batch.current) return;
    await actions.run(`continue ${opening}`, () => goOn(opening));
  };

  const goOn = async (opening: number) => {
    const live = () => generation.current() === opening;
    const config = await bib.configToSave(eventId, live);
    if (!live()) return;
    if (config) {
      try {
        await saveBibConfig(eventId, config);
      } catch (error) {
        if (live())
          void message.warning(errorText(error, "No se pudo guardar la configuración de dorsales del evento"), 6);
      }
    }
    // Closed while saving: the batch is given up, nothing is registered.
    if (!live() || flow.current.sessionEnded) return;
    flow.current.bibDone = true;
    goTo("upload");
    await finish(live);
  };

  /** Goes on with the same batch: stored photos are not sent again, converted copies still on disk are reused. */
  const retry = async () => {
    const opening = generation.current();
    if (!batch.current || flow.current.sessionEnded) return;
    await actions.run(`retry ${opening}`, () => tryAgain(opening, batch.current!));
  };

  const tryAgain = async (opening: number, current: Batch) => {
    const live = () => generation.current() === opening;
    setFailure(null);
    setFailedStage(null);
    setRetryable(false);
    if (current.work.every((item) => item.uploaded)) {
      flow.current.registering = true;
      await register(live);
      return;
    }
    goTo("convert");
    await forgetMissingConversions(albumPorts(), current);
    if (!live()) return;
    startTransfer(live);
    await running.current;
  };

  return {
    open,
    step,
    steps: { failedStage },
    folder,
    items: batchReady ? batchPhotos : listed,
    progress,
    failure,
    retryable,
    skipped,
    recognition,
    summary,
    detectBibs,
    setDetectBibs,
    bib,
    openWizard,
    wouldLoseWork,
    discard,
    leaveRecognition: () => goTo("done"),
    chooseFolder,
    continueToUpload,
    retry,
  };
}

/** The stage a session end stops: the one whose step is shown. */
function failedStageOf(step: WizardStep): FailedStage {
  if (step === "folder") return "prepare";
  if (step === "upload" || step === "bib") return "upload";
  if (step === "register") return "register";
  return "convert";
}
