import { message } from "antd";
import { useRef, useState } from "react";
import { errorText, type Album } from "../api";
import { cleanupConversions, listLocalPhotos, pickFolder, readLocalFile, uploadToBunny, type FileEntry } from "../host";
import { saveDorsalConfig, registerPhotos } from "./api";
import { useBatchGeneration } from "./batchGeneration";
import { bulkRegistration } from "./batchRegistration";
import { convertBatch } from "./conversionStage";
import { logCleanupFailure, prepareConversionFolder } from "./conversionFolder";
import { duplicateNameRefusal, galleryNameRefusal, uploadablePhotos } from "./folderPhotos";
import { rejectionText } from "./photoConversion";
import { uploadPhotos } from "./photoUpload";
import { hasStorageZone, storageZoneAccess } from "./storageAccess";
import { getSettings } from "./storageSettings";
import { ocrSummary, type OcrSummary } from "./analysisProgress";
import { albumFolderOf, thumbnailFolderOf } from "./storedNames";
import type { ItemStatus, OcrStatus, UploadBatch, WizardItem, WizardStep } from "./types";
import { useBibConfiguration } from "./useBibConfiguration";
import { useRecognitionPolling } from "./useRecognitionPolling";

export interface UploadWizardProps {
  eventId: string;
  eventFolder: string;
  album: Album;
  onUploaded: () => void;
}

/** The wizard's state and the batch it runs: folder, conversion, bib step, upload, registration. */
export function useUploadWizard({ eventId, eventFolder, album, onUploaded }: UploadWizardProps) {
  const [open, setOpen] = useState(false);
  const [step, setStep] = useState<WizardStep>("carpeta");
  const [folder, setFolder] = useState<string | null>(null);
  const [items, setItems] = useState<WizardItem[]>([]);
  const [failure, setFailure] = useState<string | null>(null);
  const [detectBibs, setDetectBibs] = useState(true);
  const [analysis, setAnalysis] = useState<OcrStatus | null>(null);
  const [summary, setSummary] = useState<OcrSummary | null>(null);
  const batch = useRef<UploadBatch | null>(null);
  const busy = useRef<{ choosing: number; continuing: number }>({ choosing: -1, continuing: -1 });
  // Whether the dialog is up, at once: a second press (a double click, Enter held) may come before it is drawn.
  const shown = useRef(false);
  const generation = useBatchGeneration();
  const bib = useBibConfiguration();

  const setStatus = (index: number, status: ItemStatus) =>
    setItems((list) => list.map((item, i) => (i === index ? { ...item, status } : item)));

  const fail = (text: string) => {
    setFailure(text);
    setStep("error");
  };

  useRecognitionPolling(open && step === "analisis", eventId, (status) => {
    setAnalysis(status);
    if (status.complete) {
      setSummary(ocrSummary(status));
      setStep("listo");
    }
  });

  const openWizard = () => {
    if (shown.current) return;
    shown.current = true;
    const opening = generation.begin();
    setStep("carpeta");
    setFolder(null);
    setItems([]);
    setFailure(null);
    setAnalysis(null);
    setSummary(null);
    batch.current = null;
    bib.reset();
    setOpen(true);
    void bib.loadStored(eventId, () => generation.current() === opening);
  };

  const close = () => {
    shown.current = false;
    const leftBatch = batch.current;
    if (step === "dorsal" && leftBatch) void cleanupConversions(leftBatch.carpeta).catch(logCleanupFailure);
    generation.begin();
    setOpen(false);
  };

  async function registerAndClean(live: () => boolean, done: UploadBatch, detect: boolean) {
    setStep("registrar");
    try {
      await registerPhotos(bulkRegistration(eventId, album, done.archivos, detect));
    } catch (error) {
      if (live()) fail(errorText(error, "No se pudieron registrar las fotos"));
      return;
    }
    try {
      await cleanupConversions(done.carpeta);
    } catch (rejection) {
      logCleanupFailure(rejection);
    }
    if (!live()) return;
    setStep(detect ? "analisis" : "listo");
    onUploaded();
  }

  async function uploadStage(live: () => boolean, done: UploadBatch, detect: boolean) {
    setStep("subir");
    const run = await uploadPhotos({ uploadToBunny }, done.archivos, done.rutas, {
      access: storageZoneAccess(done.settings),
      albumFolder: albumFolderOf(eventFolder, album.folder),
      thumbnailFolder: thumbnailFolderOf(eventFolder, album.folder),
    }, {
      onStart: (i) => live() && setStatus(i, "uploading"),
      onDone: (i) => live() && setStatus(i, "done"),
      abandoned: () => !live(),
    });
    if (!live() || run.outcome === "abandoned") return;
    if (run.outcome === "failed") return fail(run.failure);
    await registerAndClean(live, done, detect);
  }

  async function conversionStage(live: () => boolean, carpeta: string, listing: FileEntry[], archivos: WizardItem[], detect: boolean) {
    const refusal = await prepareConversionFolder({ readLocalFile, cleanupConversions }, carpeta, listing);
    if (!live()) return;
    if (refusal) return fail(refusal);
    const settings = await getSettings();
    if (!live()) return;
    if (!hasStorageZone(settings)) return fail("No se pudo leer la configuración de subida. Inténtalo más tarde.");
    const run = await convertBatch(carpeta, archivos, {
      onStart: (i) => live() && setStatus(i, "converting"),
      abandoned: () => !live(),
    });
    if (!live() || run.outcome === "abandoned") return;
    if (run.outcome === "failed") return fail(run.failure);
    const converted: UploadBatch = { carpeta, archivos: archivos.map(({ name, path }) => ({ name, path })), settings, rutas: run.results };
    batch.current = converted;
    if (detect) setStep("dorsal");
    else await uploadStage(live, converted, detect);
  }

  const chooseFolder = async () => {
    if (!eventId || !eventFolder) {
      void message.error("No se pudo leer la carpeta del evento en el servidor. Recarga la pantalla.");
      return;
    }
    const opening = generation.current();
    // A second press while the picker or the listing runs would start a second batch.
    if (busy.current.choosing === opening) return;
    busy.current.choosing = opening;
    const live = () => generation.current() === opening;
    let picked: string | null;
    let listing: FileEntry[];
    let photos: WizardItem[];
    try {
      try {
        picked = await pickFolder();
      } catch (rejection) {
        if (live()) void message.error(`No se pudo abrir el selector de carpetas: ${rejectionText(rejection)}`);
        return;
      }
      if (!live() || picked === null) return;
      try {
        listing = await listLocalPhotos(picked);
        photos = uploadablePhotos(listing).map((p) => ({ ...p, status: "pending" }));
      } catch (rejection) {
        if (live()) fail(`No se pudo leer la carpeta: ${rejectionText(rejection)}`);
        return;
      }
    } finally {
      if (busy.current.choosing === opening) busy.current.choosing = -1;
    }
    if (!live()) return;
    if (photos.length === 0) {
      void message.info("La carpeta no contiene fotos (jpg, png o webp).");
      return;
    }
    setFolder(picked);
    setItems(photos);
    const refusal = galleryNameRefusal(photos) ?? duplicateNameRefusal(photos);
    if (refusal) return fail(refusal);
    setStep("convertir");
    await conversionStage(live, picked, listing, photos, detectBibs);
  };

  const continueToUpload = async () => {
    const opening = generation.current();
    const converted = batch.current;
    if (!converted || busy.current.continuing === opening) return;
    busy.current.continuing = opening;
    const live = () => generation.current() === opening;
    const config = await bib.configToSave(eventId, live);
    if (!live()) return;
    if (config) {
      try {
        await saveDorsalConfig(eventId, config);
      } catch (error) {
        if (live()) void message.warning(errorText(error, "No se pudo guardar la configuración de dorsales del evento"), 6);
      }
    }
    // Closed while saving: the batch is given up, nothing is uploaded.
    if (!live()) return;
    await uploadStage(live, converted, true);
  };

  return {
    open,
    step,
    folder,
    items,
    failure,
    analysis,
    summary,
    detectBibs,
    setDetectBibs,
    bib,
    openWizard,
    close,
    leaveAnalysis: () => setStep("listo"),
    chooseFolder,
    continueToUpload,
  };
}
