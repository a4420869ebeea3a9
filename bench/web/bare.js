// The bare page's whole work (bare.html): read, decode, draw, signal.
(async () => {
    const width = 394, height = 294, ratio = devicePixelRatio;
    const bytes = await (await fetch("pictures/SplashPicture.webp")).arrayBuffer();
    const picture = await createImageBitmap(new Blob([bytes], {type: "image/webp"}));
    const canvas = document.querySelector("canvas");
    canvas.width = width * ratio;
    canvas.height = height * ratio;
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    canvas.style.left = Math.floor((innerWidth - width) / 2) + "px";
    canvas.style.top = Math.floor((innerHeight - height) / 2) + "px";
    const context = canvas.getContext("2d");
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, width, height, 0, 0, width * ratio, height * ratio);
    document.documentElement.dataset.korvelloLaunch = "drawn";
})();
