// The bare page's whole work (bare.html): decode, draw, signal.
(async () => {
    const width = 394, height = 294, ratio = devicePixelRatio;
    const picture = document.getElementById("splash");
    await picture.decode();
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
