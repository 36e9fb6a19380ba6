# The constants the compiled functions of the GX and matrix guest code load
# through r2, as offsets into the pool the tests write
# (write_code_constants), shared by both guest codes.

        .globl  K_BIAS
        .set    K_BIAS, 0x220           # 2^52, the unsigned integer's bias
        .globl  K_256
        .set    K_256, 0x228
        .globl  K_SBIAS
        .set    K_SBIAS, 0x230          # 2^52 + 2^31, the signed integer's bias
        .globl  K_ZERO
        .set    K_ZERO, 0x238
        .globl  K_HALF
        .set    K_HALF, 0x23C
        .globl  K_ONE
        .set    K_ONE, 0x240
        .globl  K_TWO
        .set    K_TWO, 0x244
        .globl  K_THREE
        .set    K_THREE, 0x248
        .globl  K_MANTISSA
        .set    K_MANTISSA, 0x24C       # 8388638
        .globl  K_PI
        .set    K_PI, 0x250             # the single nearest pi
        .globl  K_180
        .set    K_180, 0x254
        .globl  K_90
        .set    K_90, 0x258
        .globl  K_1000
        .set    K_1000, 0x25C
        .globl  K_M1000
        .set    K_M1000, 0x260
        .globl  K_M1
        .set    K_M1, 0x264
        .globl  K_M2
        .set    K_M2, 0x268
        .globl  K_4
        .set    K_4, 0x26C
        .globl  K_M4
        .set    K_M4, 0x270
        .globl  K_342
        .set    K_342, 0x274
        .globl  K_ZMAX
        .set    K_ZMAX, 0x278           # 16777215
        .globl  K_DEG
        .set    K_DEG, 0x27C            # the single nearest pi / 180
        .globl  K_16
        .set    K_16, 0x280
        .globl  K_32
        .set    K_32, 0x284
        .globl  K_10
        .set    K_10, 0x288
        .globl  K_399
        .set    K_399, 0x28C            # the single nearest 3.99
