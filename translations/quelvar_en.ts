<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Calculator</name>
    <message>
        <source>底数越界</source>
        <translation>base out of range</translation>
    </message>
    <message>
        <source>数值太大</source>
        <translation>value too large</translation>
    </message>
    <message>
        <source>无定义</source>
        <translation>undefined</translation>
    </message>
    <message>
        <source>数值太小</source>
        <translation>value too small</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>为中学师生编写的函数作图程序。不带选项时打开主窗口。</source>
        <translation>A function plotter for secondary-school teachers and pupils. Without options it opens the main window.</translation>
    </message>
    <message>
        <source>课件</source>
        <translation>lesson</translation>
    </message>
    <message>
        <source>要打开的课件文件（*.qvl）</source>
        <translation>The lesson file to open (*.qvl).</translation>
    </message>
    <message>
        <source>[课件]</source>
        <translation>[lesson]</translation>
    </message>
</context>
<context>
    <name>EvaluatorMessage</name>
    <message>
        <source>%1的 %2 后面缺少数字</source>
        <translation>At %1, digits are missing after %2</translation>
    </message>
    <message>
        <source>%1的数太大了</source>
        <translation>At %1, the number is too large</translation>
    </message>
    <message>
        <source>%1缺少数或式子</source>
        <translation>At %1, a number or an expression is missing</translation>
    </message>
    <message>
        <source>%1缺少运算符（例如 *）</source>
        <translation>At %1, an operator (such as *) is missing</translation>
    </message>
    <message>
        <source>%1的 “**” 不能用，乘方请写 ^</source>
        <translation>At %1, &quot;**&quot; cannot be used; write a power with ^</translation>
    </message>
    <message>
        <source>%1多了一个右括号</source>
        <translation>At %1, there is one closing parenthesis too many</translation>
    </message>
    <message>
        <source>%1不该有逗号</source>
        <translation>At %1, a comma does not belong</translation>
    </message>
    <message>
        <source>%1有不认识的名称 %2</source>
        <translation>At %1, the name %2 is unknown</translation>
    </message>
    <message>
        <source>%1的 %3 后面要有括号，例如 %3(x)</source>
        <translation>At %1, %3 must be followed by parentheses, for example %3(x)</translation>
    </message>
    <message>
        <source>%1缺少 %3 的参数</source>
        <translation>At %1, the argument of %3 is missing</translation>
    </message>
    <message>
        <source>%1多了参数，%3 最多有 2 个参数</source>
        <translation>At %1, there are too many arguments: %3 takes at most 2</translation>
    </message>
    <message>
        <source>%1多了参数，%3 只有 1 个参数</source>
        <translation>At %1, there are too many arguments: %3 takes only 1</translation>
    </message>
    <message>
        <source>%1嵌套太深</source>
        <translation>At %1, the nesting is too deep</translation>
    </message>
    <message>
        <source>末尾</source>
        <translation>the end</translation>
    </message>
    <message>
        <source>第 %1 个字符处</source>
        <translation>character %1</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>请输入解析式</source>
        <translation>Please type an expression</translation>
    </message>
    <message>
        <source>第 %1 个字符 %2 不能用在解析式里</source>
        <translation>Character %1, %2, cannot be used in an expression</translation>
    </message>
    <message>
        <source>，是不是要写成 %1？</source>
        <translation>; did you mean %1?</translation>
    </message>
</context>
<context>
    <name>FunctionList</name>
    <message>
        <source>二次函数</source>
        <translation>Quadratic</translation>
    </message>
    <message>
        <source>幂函数</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>对数函数</source>
        <translation>Logarithmic</translation>
    </message>
    <message>
        <source>指数函数</source>
        <translation>Exponential</translation>
    </message>
    <message>
        <source>正弦</source>
        <translation>Sine</translation>
    </message>
    <message>
        <source>余弦</source>
        <translation>Cosine</translation>
    </message>
    <message>
        <source>正切</source>
        <translation>Tangent</translation>
    </message>
</context>
<context>
    <name>FunctionProperties</name>
    <message>
        <source>尚未选择函数：请先在「函数解析式」中选择一种函数。</source>
        <translation>No function chosen yet: first choose a function under &quot;Formula&quot;.</translation>
    </message>
    <message>
        <source>系数太大或太小，函数的性质超出了计算范围。</source>
        <translation>The coefficients are too large or too small: the properties lie beyond what can be computed.</translation>
    </message>
    <message>
        <source>系数不是有限的数，无法讨论函数的性质。</source>
        <translation>A coefficient is not a finite number, so the properties cannot be discussed.</translation>
    </message>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>底数 %1 不合要求：底数必须大于0且小于1 或 大于1。</source>
        <translation>The base %1 is not allowed: the base must be greater than 0 and less than 1, or greater than 1.</translation>
    </message>
    <message>
        <source>x 趋近于 0 时 |y| 无限增大</source>
        <translation>|y| grows without bound as x approaches 0</translation>
    </message>
    <message>
        <source>x 从右侧趋近于 0 时 y 无限增大</source>
        <translation>y grows without bound as x approaches 0 from the right</translation>
    </message>
    <message>
        <source>图像过原点，在原点处与 x 轴相切</source>
        <translation>the graph passes through the origin, tangent to the x axis there</translation>
    </message>
    <message>
        <source>图像是过原点的直线</source>
        <translation>the graph is a straight line through the origin</translation>
    </message>
    <message>
        <source>图像过原点，在原点处与 y 轴相切</source>
        <translation>the graph passes through the origin, tangent to the y axis there</translation>
    </message>
    <message>
        <source>过定点</source>
        <translation>Fixed points</translation>
    </message>
    <message>
        <source>指数为 0：y = x⁰ = 1（x ≠ 0），图像是直线 y = 1 去掉点 (0, 1)。</source>
        <translation>Exponent 0: y = x⁰ = 1 (x ≠ 0); the graph is the line y = 1 without the point (0, 1).</translation>
    </message>
    <message>
        <source>无（常数函数不单调）</source>
        <translation>none (a constant function is not monotonic)</translation>
    </message>
    <message>
        <source>指数不是以分数形式输入的，只讨论 x ≥ 0；写成分数（如 1/3）时，负数 x 也有函数值。</source>
        <translation>The exponent was not typed as a fraction, so only x ≥ 0 is discussed; typed as a fraction (such as 1/3), negative x have values too.</translation>
    </message>
    <message>
        <source>递减区间 (−∞, 0]，递增区间 [0, +∞)</source>
        <translation>decreasing on (−∞, 0], increasing on [0, +∞)</translation>
    </message>
    <message>
        <source>递增区间 (−∞, +∞)</source>
        <translation>increasing on (−∞, +∞)</translation>
    </message>
    <message>
        <source>递增区间 [0, +∞)</source>
        <translation>increasing on [0, +∞)</translation>
    </message>
    <message>
        <source>递增区间 (−∞, 0)，递减区间 (0, +∞)</source>
        <translation>increasing on (−∞, 0), decreasing on (0, +∞)</translation>
    </message>
    <message>
        <source>递减区间 (−∞, 0) 和 (0, +∞)</source>
        <translation>decreasing on (−∞, 0) and on (0, +∞)</translation>
    </message>
    <message>
        <source>递减区间 (0, +∞)</source>
        <translation>decreasing on (0, +∞)</translation>
    </message>
    <message>
        <source>在 x = 0 附近</source>
        <translation>Near x = 0</translation>
    </message>
    <message>
        <source>渐近线</source>
        <translation>Asymptotes</translation>
    </message>
    <message>
        <source>x = 0（y 轴），y = 0（x 轴）</source>
        <translation>x = 0 (the y axis), y = 0 (the x axis)</translation>
    </message>
    <message>
        <source>递增区间 (0, +∞)（a &gt; 1）</source>
        <translation>increasing on (0, +∞) (a &gt; 1)</translation>
    </message>
    <message>
        <source>递减区间 (0, +∞)（0 &lt; a &lt; 1）</source>
        <translation>decreasing on (0, +∞) (0 &lt; a &lt; 1)</translation>
    </message>
    <message>
        <source>x = 0（y 轴）</source>
        <translation>x = 0 (the y axis)</translation>
    </message>
    <message>
        <source>递增区间 %1（a &gt; 1）</source>
        <translation>increasing on %1 (a &gt; 1)</translation>
    </message>
    <message>
        <source>递减区间 %1（0 &lt; a &lt; 1）</source>
        <translation>decreasing on %1 (0 &lt; a &lt; 1)</translation>
    </message>
    <message>
        <source>y = 0（x 轴）</source>
        <translation>y = 0 (the x axis)</translation>
    </message>
    <message>
        <source>定义域</source>
        <translation>Domain</translation>
    </message>
    <message>
        <source>值域</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>零点</source>
        <translation>Zeros</translation>
    </message>
    <message>
        <source>与 y 轴的交点</source>
        <translation>y-intercept</translation>
    </message>
    <message>
        <source>单调区间</source>
        <translation>Monotonicity</translation>
    </message>
    <message>
        <source>奇偶性</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>无零点</source>
        <translation>no zeros</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>奇函数</source>
        <translation>odd function</translation>
    </message>
    <message>
        <source>偶函数</source>
        <translation>even function</translation>
    </message>
    <message>
        <source>非奇非偶函数</source>
        <translation>neither odd nor even</translation>
    </message>
    <message>
        <source> 或 </source>
        <translation> or </translation>
    </message>
    <message>
        <source>既是奇函数又是偶函数</source>
        <translation>both odd and even</translation>
    </message>
    <message>
        <source>递增区间 %1</source>
        <translation>increasing on %1</translation>
    </message>
    <message>
        <source>递减区间 %1</source>
        <translation>decreasing on %1</translation>
    </message>
    <message>
        <source>斜率</source>
        <translation>Slope</translation>
    </message>
    <message>
        <source>每个实数都是零点</source>
        <translation>every real number is a zero</translation>
    </message>
    <message>
        <source>a = 0 且 b = 0：这不是二次函数，而是常数函数。</source>
        <translation>a = 0 and b = 0: this is not a quadratic but a constant function.</translation>
    </message>
    <message>
        <source>a = 0：这不是二次函数，而是一次函数。</source>
        <translation>a = 0: this is not a quadratic but a linear function.</translation>
    </message>
    <message>
        <source>，当 %1 时</source>
        <translation>, at %1</translation>
    </message>
    <message>
        <source>递减区间 %1，递增区间 %2</source>
        <translation>decreasing on %1, increasing on %2</translation>
    </message>
    <message>
        <source>递增区间 %1，递减区间 %2</source>
        <translation>increasing on %1, decreasing on %2</translation>
    </message>
    <message>
        <source>开口方向</source>
        <translation>Opens</translation>
    </message>
    <message>
        <source>向上</source>
        <translation>upward</translation>
    </message>
    <message>
        <source>向下</source>
        <translation>downward</translation>
    </message>
    <message>
        <source>顶点</source>
        <translation>Vertex</translation>
    </message>
    <message>
        <source>对称轴</source>
        <translation>Axis of symmetry</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>%1 &lt; 0，无零点</source>
        <translation>%1 &lt; 0, no zeros</translation>
    </message>
    <message>
        <source>%1，有一个零点（两个相等的实数根）</source>
        <translation>%1, one zero (two equal real roots)</translation>
    </message>
    <message>
        <source>%1 &gt; 0，有两个零点</source>
        <translation>%1 &gt; 0, two zeros</translation>
    </message>
    <message>
        <source>判别式</source>
        <translation>Discriminant</translation>
    </message>
    <message>
        <source>递增区间 %1；递减区间 %2</source>
        <translation>increasing on %1; decreasing on %2</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>最小正周期</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>初相</source>
        <translation>Initial phase</translation>
    </message>
    <message>
        <source>对称中心</source>
        <translation>Centres of symmetry</translation>
    </message>
    <message>
        <source>最大值、最小值</source>
        <translation>Maximum, minimum</translation>
    </message>
    <message>
        <source>A = 0：y = C 是常数函数。</source>
        <translation>A = 0: y = C is a constant function.</translation>
    </message>
    <message>
        <source>ψ = 0 且 tan φ 没有意义：函数处处没有定义。</source>
        <translation>ψ = 0 and tan φ has no meaning: the function is defined nowhere.</translation>
    </message>
    <message>
        <source>ψ = 0：y = A·%1 φ + C %2%3，是常数函数。</source>
        <translation>ψ = 0: y = A·%1 φ + C %2%3, a constant function.</translation>
    </message>
    <message>
        <source>%1（化为 %2）</source>
        <translation>%1 (written as %2)</translation>
    </message>
</context>
<context>
    <name>HiddenLetter</name>
    <message>
        <source>亲爱的你：
    写下这些字的时候，窗外正下着小雨，机房里只剩我一个人和嗡嗡作响的风扇。
这个小程序是为了考试赶出来的，可每画出一条曲线，我想到的都是你。
你说过数学太冷，我想让你看看，抛物线也会温柔地弯下来，
正弦曲线一起一伏，像我们一路走来的日子，有高有低，却从不间断。
指数函数一开始很慢，后来越来越快，就像我对你的喜欢，
起初只是悄悄的，等我发觉时，它早已冲出了画布的边界。
对数函数走得越来越平缓，可它永远在向上，从来没有停下；
我希望我们的以后也是这样，不急不躁，却一直向前。
正切函数有很多断开的地方，但每一段都会重新开始，
如果哪天我们吵架了，请记得，下一段总会从新的地方出发。
谢谢你在我熬夜写程序的时候给我送来热牛奶，谢谢你听我讲那些无聊的坐标和步长。
等考试结束，我们去看海吧，去数一数海浪的周期。
                                        永远喜欢你的人</source>
        <translation>Dear you,
    As I write these words a light rain is falling outside, and only the fans and I are left in the computer room.
This little program was rushed together for an exam, yet with every curve it drew I thought of you.
You once said mathematics is cold; I want to show you that a parabola, too, can bend down gently,
and a sine curve rises and falls like the days we have walked together, high and low, but never broken off.
An exponential function starts slowly and then grows faster and faster, like my fondness for you:
quiet at first, and by the time I noticed, it had long run past the edge of the canvas.
A logarithm flattens out as it goes, yet it always climbs and never stops;
I hope our future will be like that too, unhurried, but always going forward.
A tangent breaks off in many places, but every branch begins again,
so if one day we quarrel, remember that the next branch always sets out from a new place.
Thank you for bringing me hot milk when I stayed up writing the program, and for listening to my dull talk of coordinates and steps.
When the exams are over, let us go and see the sea, and count the period of the waves.
                                        Yours, always fond of you</translation>
    </message>
</context>
<context>
    <name>ImageWriter</name>
    <message>
        <source>磁盘已满</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>目录不存在</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>已有同名的文件夹</source>
        <translation>a folder of the same name exists</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>无法创建文件（%1）</source>
        <translation>cannot create the file (%1)</translation>
    </message>
    <message>
        <source>没有文件名</source>
        <translation>no file name</translation>
    </message>
    <message>
        <source>原有文件是只读的</source>
        <translation>the existing file is read-only</translation>
    </message>
    <message>
        <source>写入失败（%1）</source>
        <translation>writing failed (%1)</translation>
    </message>
    <message>
        <source>无法生成 SVG</source>
        <translation>cannot make the SVG</translation>
    </message>
    <message>
        <source>无法生成 PDF</source>
        <translation>cannot make the PDF</translation>
    </message>
    <message>
        <source>图像为空</source>
        <translation>the picture is empty</translation>
    </message>
    <message>
        <source>文件夹没有写入权限</source>
        <translation>the folder is not writable</translation>
    </message>
</context>
<context>
    <name>Intersections</name>
    <message>
        <source>无交点</source>
        <translation>No intersection</translation>
    </message>
    <message>
        <source>两条曲线重合</source>
        <translation>The two curves coincide</translation>
    </message>
</context>
<context>
    <name>Lesson</name>
    <message>
        <source>字节 %1</source>
        <translation>byte %1</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>空值 null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>真假值 true 或 false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>数</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>文字（带引号）</source>
        <translation>a text (in quotes)</translation>
    </message>
    <message>
        <source>数组 […]</source>
        <translation>an array […]</translation>
    </message>
    <message>
        <source>对象 {…}</source>
        <translation>an object {…}</translation>
    </message>
    <message>
        <source>JSON 格式错误，%1</source>
        <translation>JSON syntax error: %1</translation>
    </message>
    <message>
        <source>应为 %1</source>
        <translation>expected %1</translation>
    </message>
    <message>
        <source>应为%1</source>
        <translation>expected %1</translation>
    </message>
    <message>
        <source>文件在这里意外结束，%1</source>
        <translation>the file ends unexpectedly here; %1</translation>
    </message>
    <message>
        <source>这里%1，却是%2</source>
        <translation>%1 here, but found %2</translation>
    </message>
    <message>
        <source>一个值</source>
        <translation>a value</translation>
    </message>
    <message>
        <source>数组和对象套得太深（最多 %1 层）</source>
        <translation>arrays and objects are nested too deep (at most %1 levels)</translation>
    </message>
    <message>
        <source>“,” 或 “}”</source>
        <translation>&quot;,&quot; or &quot;}&quot;</translation>
    </message>
    <message>
        <source>“,” 或 “]”</source>
        <translation>&quot;,&quot; or &quot;]&quot;</translation>
    </message>
    <message>
        <source>带引号的字段名</source>
        <translation>a field name in quotes</translation>
    </message>
    <message>
        <source>“:”</source>
        <translation>&quot;:&quot;</translation>
    </message>
    <message>
        <source>\u 后的十六进制数字</source>
        <translation>hexadecimal digits after \u</translation>
    </message>
    <message>
        <source>\u 转义是单独的低位代理项，不是字符</source>
        <translation>the \u escape is a lone low surrogate, not a character</translation>
    </message>
    <message>
        <source>\u 转义是单独的高位代理项，后面缺少低位代理项</source>
        <translation>the \u escape is a lone high surrogate without the low surrogate after it</translation>
    </message>
    <message>
        <source>转义字符（&quot; \ / b f n r t u 之一）</source>
        <translation>an escape character (one of &quot; \ / b f n r t u)</translation>
    </message>
    <message>
        <source>文字结尾的引号</source>
        <translation>the quote that ends the text</translation>
    </message>
    <message>
        <source>文字中的控制字符 %1 须写成转义形式（如 \n、\t）</source>
        <translation>the control character %1 in a text must be written as an escape (such as \n, \t)</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>a digit</translation>
    </message>
    <message>
        <source>数 %1%2 超出了双精度数的范围</source>
        <translation>the number %1%2 lies beyond the double range</translation>
    </message>
    <message>
        <source>true、false 或 null</source>
        <translation>true, false or null</translation>
    </message>
    <message>
        <source>值结束之后还有多余的内容：%1</source>
        <translation>more content after the end of the value: %1</translation>
    </message>
    <message>
        <source>格式名</source>
        <translation>format name</translation>
    </message>
    <message>
        <source>格式版本</source>
        <translation>format version</translation>
    </message>
    <message>
        <source>函数类型</source>
        <translation>function family</translation>
    </message>
    <message>
        <source>系数</source>
        <translation>coefficients</translation>
    </message>
    <message>
        <source>系数前的勾选</source>
        <translation>coefficient check boxes</translation>
    </message>
    <message>
        <source>变化步长</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>轨迹</source>
        <translation>Trace</translation>
    </message>
    <message>
        <source>函数面板</source>
        <translation>Formula panel</translation>
    </message>
    <message>
        <source>计算器的 x</source>
        <translation>calculator&apos;s x</translation>
    </message>
    <message>
        <source>计算器</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>图像缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>X 取值范围的左端</source>
        <translation>left end of the X range</translation>
    </message>
    <message>
        <source>X 取值范围的右端</source>
        <translation>right end of the X range</translation>
    </message>
    <message>
        <source>线条粗细</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>图像颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>刻度</source>
        <translation>Ticks</translation>
    </message>
    <message>
        <source>控制面板</source>
        <translation>View panel</translation>
    </message>
    <message>
        <source>任意函数的解析式</source>
        <translation>text of the expression</translation>
    </message>
    <message>
        <source>动画显示</source>
        <translation>Animate</translation>
    </message>
    <message>
        <source>任意函数</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>画布</source>
        <translation>canvas</translation>
    </message>
    <message>
        <source>画布记录的第 %1 项</source>
        <translation>item %1 of the canvas record</translation>
    </message>
    <message>
        <source>第 %1 行第 %2 列</source>
        <translation>Line %1, column %2</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>应为%1，却是%2</source>
        <translation>expected %1, but found %2</translation>
    </message>
    <message>
        <source>这一项出现了不止一次</source>
        <translation>this field appears more than once</translation>
    </message>
    <message>
        <source>缺少这一项</source>
        <translation>this field is missing</translation>
    </message>
    <message>
        <source>应有 %1 项，却多于 %1 项</source>
        <translation>expected %1 items, but found more than %1</translation>
    </message>
    <message>
        <source>应有 %1 项，却只有 %2 项</source>
        <translation>expected %1 items, but found only %2</translation>
    </message>
    <message>
        <source>应为整数，却是 %1</source>
        <translation>expected a whole number, but found %1</translation>
    </message>
    <message>
        <source>值 %1 不在 %2 到 %3 之间</source>
        <translation>the value %1 is not between %2 and %3</translation>
    </message>
    <message>
        <source>数 %1 超出了画布坐标（单精度数）的范围</source>
        <translation>the number %1 lies beyond the range of canvas coordinates (single precision)</translation>
    </message>
    <message>
        <source>文字有 %1 个字符，最多可有 %2 个</source>
        <translation>the text has %1 characters, at most %2 are allowed</translation>
    </message>
    <message>
        <source>画布记录多于 %1 项</source>
        <translation>the canvas record has more than %1 items</translation>
    </message>
    <message>
        <source>不认识的种类 “%1”，应为 clear、segments、polyline、dots 或 text</source>
        <translation>unknown kind &quot;%1&quot;; expected clear, segments, polyline, dots or text</translation>
    </message>
    <message>
        <source>成对的点（每两个点一条线段）</source>
        <translation>points in pairs (one segment per two points)</translation>
    </message>
    <message>
        <source>至少 2 个点</source>
        <translation>at least 2 points</translation>
    </message>
    <message>
        <source>至少 1 个点</source>
        <translation>at least 1 point</translation>
    </message>
    <message>
        <source>正好 1 个点（文字的左上角）</source>
        <translation>exactly 1 point (the top left corner of the text)</translation>
    </message>
    <message>
        <source>这种画布记录需要%1，却有 %2 个</source>
        <translation>this kind of drawing needs %1, but has %2</translation>
    </message>
    <message>
        <source>左右两端或上下两端相同，画布上没有这样的比例</source>
        <translation>the left and right or the top and bottom ends are equal; no canvas has such a scale</translation>
    </message>
    <message>
        <source>画布记录的点共多于 %1 个</source>
        <translation>the canvas record has more than %1 points in all</translation>
    </message>
    <message>
        <source>文件有 %1，超过了课件文件的上限 %2</source>
        <translation>the file has %1, more than a lesson file may have (%2)</translation>
    </message>
    <message>
        <source>这里的字节不是 UTF-8 编码的文字，课件文件须以 UTF-8 保存</source>
        <translation>the bytes here are not text in UTF-8; a lesson file must be saved in UTF-8</translation>
    </message>
    <message>
        <source>这不是 Quelvar 课件文件：</source>
        <translation>this is not a Quelvar lesson file: </translation>
    </message>
    <message>
        <source>最外层不是对象 {…}</source>
        <translation>the outermost value is not an object {…}</translation>
    </message>
    <message>
        <source>缺少 &quot;format&quot;: &quot;quelvar-lesson&quot;</source>
        <translation>&quot;format&quot;: &quot;quelvar-lesson&quot; is missing</translation>
    </message>
    <message>
        <source>格式名为 “%1”，应为 “quelvar-lesson”</source>
        <translation>the format name is &quot;%1&quot;, not &quot;quelvar-lesson&quot;</translation>
    </message>
    <message>
        <source>这个课件由较新版本的 Quelvar 保存（格式版本 %1），本程序只能打开格式版本 1 至 %2 的课件，请更新 Quelvar</source>
        <translation>this lesson was saved by a newer Quelvar (format version %1); this program opens lessons of format versions 1 to %2 only, please update Quelvar</translation>
    </message>
    <message>
        <source>文字不是 UTF-8 编码的</source>
        <translation>the text is not in UTF-8</translation>
    </message>
    <message>
        <source>颜色值超出了 RGB 的范围</source>
        <translation>the colour lies beyond the RGB range</translation>
    </message>
    <message>
        <source>比例中有不是有限数的值</source>
        <translation>the scale holds a value that is not a finite number</translation>
    </message>
    <message>
        <source>坐标不是有限数</source>
        <translation>a coordinate is not a finite number</translation>
    </message>
    <message>
        <source>字号不是有限数</source>
        <translation>the font size is not a finite number</translation>
    </message>
    <message>
        <source>画布记录有 %1 项，课件最多可存 %2 项</source>
        <translation>the canvas record has %1 items; a lesson holds at most %2</translation>
    </message>
    <message>
        <source>画布记录共有 %1 个点，课件最多可存 %2 个</source>
        <translation>the canvas record has %1 points in all; a lesson holds at most %2</translation>
    </message>
    <message>
        <source>课件文件会超过上限 %1：画布记录太长</source>
        <translation>the lesson file would exceed its limit of %1: the canvas record is too long</translation>
    </message>
    <message>
        <source>画布记录的线条在画布上共长超过 %1 像素</source>
        <translation>the lines of the canvas record are more than %1 pixels long on the canvas in all</translation>
    </message>
    <message>
        <source>画布记录的文字多于 %1 处</source>
        <translation>the canvas record has more than %1 labels</translation>
    </message>
    <message>
        <source>画布记录的文字共多于 %1 个字符</source>
        <translation>the labels of the canvas record have more than %1 characters in all</translation>
    </message>
    <message>
        <source>画布记录的文字所占的面积共超过 %1 个画布</source>
        <translation>the labels of the canvas record cover more than %1 canvases in all</translation>
    </message>
    <message>
        <source>文件在一个字符的中间结束，后面的内容缺失了：文件可能没有保存或复制完整</source>
        <translation>the file ends in the middle of a character and the rest is missing: it may not have been saved or copied completely</translation>
    </message>
    <message>
        <source>格式版本应为 1 或 2，却是 %1</source>
        <translation>the format version should be 1 or 2, but is %1</translation>
    </message>
    <message>
        <source>画布上多于 %1 项</source>
        <translation>the canvas has more than %1 items</translation>
    </message>
    <message>
        <source>画布上有 %1 项，课件最多可存 %2 项</source>
        <translation>the canvas has %1 items, a lesson can hold at most %2</translation>
    </message>
    <message>
        <source>不认识的种类 “%1”，应为 curve、expression、keymarks、lines、dots、text 或 intersections</source>
        <translation>unknown kind &quot;%1&quot;, should be curve, expression, keymarks, lines, dots, text or intersections</translation>
    </message>
    <message>
        <source>每个交点需要一个标签：有 %1 个点、%2 个标签</source>
        <translation>each intersection needs one label: there are %1 points and %2 labels</translation>
    </message>
    <message>
        <source>标签多于 %1 个</source>
        <translation>more than %1 labels</translation>
    </message>
</context>
<context>
    <name>LessonFile</name>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>这是一个文件夹，不是课件文件</source>
        <translation>this is a folder, not a lesson file</translation>
    </message>
    <message>
        <source>无法读取文件（%1）</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>课件 (*.qvl)</source>
        <translation>Lessons (*.qvl)</translation>
    </message>
    <message>
        <source>路径中有一段不是文件夹</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>路径太长</source>
        <translation>the path is too long</translation>
    </message>
    <message>
        <source>路径中的符号链接太多或绕成了圈</source>
        <translation>the path has too many symbolic links or they form a loop</translation>
    </message>
    <message>
        <source>没有读取这个文件的权限</source>
        <translation>there is no permission to read this file</translation>
    </message>
    <message>
        <source>这是一个管道，不是课件文件</source>
        <translation>this is a pipe, not a lesson file</translation>
    </message>
    <message>
        <source>这是一个设备，不是课件文件</source>
        <translation>this is a device, not a lesson file</translation>
    </message>
    <message>
        <source>这是一个套接字，不是课件文件</source>
        <translation>this is a socket, not a lesson file</translation>
    </message>
    <message>
        <source>这不是普通文件，不是课件文件</source>
        <translation>this is not a regular file, not a lesson file</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Quelvar---Dornhaze： mirelkin 制作</source>
        <translation>Quelvar---Dornhaze: made by mirelkin</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>  指数=</source>
        <translation>  n=</translation>
    </message>
    <message>
        <source>  底=</source>
        <translation> base=</translation>
    </message>
</context>
<context>
    <name>Plotting</name>
    <message>
        <source>底数必须大于0且小于1 或 大于1</source>
        <translation>The base must be greater than 0 and less than 1, or greater than 1</translation>
    </message>
    <message>
        <source> 底数越界</source>
        <translation> Base out of range</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>主目录 (%1)</source>
        <translation>Home folder (%1)</translation>
    </message>
</context>
<context>
    <name>Stepping</name>
    <message>
        <source>步长请不要小于0.1或大于100。</source>
        <translation>Please keep the step between 0.1 and 100.</translation>
    </message>
</context>
<context>
    <name>TextLengthLimit</name>
    <message>
        <source>这里最多能放 %1 个字符，这段文字太长，没有放进去。</source>
        <translation>This box holds at most %1 characters; the text is too long and was not put in.</translation>
    </message>
</context>
<context>
    <name>ValueTable</name>
    <message>
        <source>起始 x、终止 x 或步长数值太大。</source>
        <translation>The first x, the last x or the step is too large.</translation>
    </message>
    <message>
        <source>步长不能为 0。</source>
        <translation>The step cannot be 0.</translation>
    </message>
    <message>
        <source>步长的方向不对：从起始 x 按这个步长走不到终止 x。</source>
        <translation>The step points the wrong way: from the first x it never reaches the last x.</translation>
    </message>
    <message>
        <source>表格会超过 %1 行，请加大步长或缩小 x 的范围。</source>
        <translation>The table would have more than %1 rows; take a larger step or a smaller range of x.</translation>
    </message>
    <message>
        <source>尚未选择函数：请在函数列表中选择一个函数。</source>
        <translation>No function chosen yet: please choose one in the list of functions.</translation>
    </message>
    <message>
        <source>任意函数：</source>
        <translation>Expression: </translation>
    </message>
</context>
<context>
    <name>quelvar::CurveListWindow</name>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>图像列表</source>
        <translation>Curves</translation>
    </message>
    <message>
        <source>设为当前</source>
        <translation>Make current</translation>
    </message>
    <message>
        <source>颜色…</source>
        <translation>Colour…</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>求交点</source>
        <translation>Intersections</translation>
    </message>
    <message>
        <source>标在图上</source>
        <translation>Mark on graph</translation>
    </message>
</context>
<context>
    <name>quelvar::ExpressionDialog</name>
    <message>
        <source>任意函数绘制</source>
        <translation>Plot an expression</translation>
    </message>
    <message>
        <source>请输入解析式:</source>
        <translation>Expression:</translation>
    </message>
    <message>
        <source>说明: 自变量应为x  </source>
        <translation>Variable: x</translation>
    </message>
    <message>
        <source>例: 正弦的绝对值 abs(sin(x))</source>
        <translation>E.g. absolute sine: abs(sin(x))</translation>
    </message>
    <message>
        <source>正切除以余切  tan(x)/(1/(tan(x))</source>
        <translation>tan over cot:  tan(x)/(1/(tan(x))</translation>
    </message>
    <message>
        <source>确 定 &amp;Y</source>
        <translation>OK (&amp;Y)</translation>
    </message>
    <message>
        <source>动画显示,但不能保存</source>
        <translation>Animate (unsaved)</translation>
    </message>
    <message>
        <source>Tamsel,我爱你!</source>
        <translation>Tamsel, I love you!</translation>
    </message>
</context>
<context>
    <name>quelvar::GuideWindow</name>
    <message>
        <source>使用说明</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>guide_zh.md</source>
        <comment>file name of the guide in this language</comment>
        <translation>guide_en.md</translation>
    </message>
</context>
<context>
    <name>quelvar::HelpWindow</name>
    <message>
        <source>本程序是为学校的计算机考试
匆匆赶制而成，难免有错误和
不足之处，敬请原谅。
它无法与专业的几何画板相比，
但对中学师生来说十分实用。
程序收集了初中和高中所学的
各种函数，作图简单方便。
它的特点是：改变每一个系数，
都能立刻看到图像如何变化，
帮助同学们很快掌握函数的
性质。
详细说明请看「使用说明」(F1)。</source>
        <translation>This program was made in a
hurry for a school computer
exam, so please forgive its
mistakes and shortcomings.
It cannot match a professional
geometry program, but it is
very practical for secondary
school teachers and pupils.
It gathers the functions of
junior and senior school and
draws them simply. Change any
coefficient and see at once
how the graph changes: a quick
way to learn the properties
of functions.
For details see User guide (F1).</translation>
    </message>
    <message>
        <source>如有问题或想要源代码，欢迎写信到
mirelkin@example.org 与作者联系。
本程序可以自由使用和复制。</source>
        <translation>For questions or the source code, write
to the author at mirelkin@example.org.
This program may be used and copied freely.</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>注意：本程序无需另外安装任何文件。</source>
        <translation>Note: this program needs no other files installed.</translation>
    </message>
</context>
<context>
    <name>quelvar::LabelDialog</name>
    <message>
        <source>函数图像标记</source>
        <translation>Label the graph</translation>
    </message>
    <message>
        <source>要显示的标记:</source>
        <translation>Label to show:</translation>
    </message>
    <message>
        <source>显示当前图像的解析式</source>
        <translation>Add the formula</translation>
    </message>
    <message>
        <source>确 定 &amp;Y</source>
        <translation>OK (&amp;Y)</translation>
    </message>
    <message>
        <source>取 消 &amp;N </source>
        <translation>Ca&amp;ncel</translation>
    </message>
</context>
<context>
    <name>quelvar::MainWindow</name>
    <message>
        <source>函数解析式</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>请选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>变化步长:</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>设置系数每次的变化幅度</source>
        <translation>How much a coefficient changes at each step</translation>
    </message>
    <message>
        <source>轨迹</source>
        <translation>Trace</translation>
    </message>
    <message>
        <source>图像变化时是否刷新</source>
        <translation>Keep all earlier curves when the graph changes</translation>
    </message>
    <message>
        <source>计算器</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>计 算 &amp;J</source>
        <translation>Calc (&amp;J)</translation>
    </message>
    <message>
        <source>控制</source>
        <translation>View</translation>
    </message>
    <message>
        <source>图像缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>X取值范围</source>
        <translation>X range</translation>
    </message>
    <message>
        <source>线条粗细</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>图像颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>红</source>
        <translation>R</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>G</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>B</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>是否显示网格</source>
        <translation>Show the grid</translation>
    </message>
    <message>
        <source>刻度</source>
        <translation>Ticks</translation>
    </message>
    <message>
        <source>是否显示刻度</source>
        <translation>Show the tick labels</translation>
    </message>
    <message>
        <source>画 图 &amp;D</source>
        <translation>Draw (&amp;D)</translation>
    </message>
    <message>
        <source>画图</source>
        <translation>Draw the graph</translation>
    </message>
    <message>
        <source>清 屏 &amp;C</source>
        <translation>Clear (&amp;C)</translation>
    </message>
    <message>
        <source>清除屏幕上的所有内容</source>
        <translation>Clear everything on the canvas</translation>
    </message>
    <message>
        <source>定 点 &amp;D</source>
        <translation>Line (&amp;D)</translation>
    </message>
    <message>
        <source>定点画线</source>
        <translation>Draw a segment between two points</translation>
    </message>
    <message>
        <source>保 存 &amp;S</source>
        <translation>Save (&amp;S)</translation>
    </message>
    <message>
        <source>保存图像</source>
        <translation>Save the picture</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>任意函数</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>函数性质</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>数值表</source>
        <translation>Table of values</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>课件“%1”没有打开：%2</source>
        <translation>The lesson “%1” was not opened: %2</translation>
    </message>
    <message>
        <source>课件没有保存：%1</source>
        <translation>The lesson was not saved: %1</translation>
    </message>
    <message>
        <source>打开课件</source>
        <translation>Open Lesson</translation>
    </message>
    <message>
        <source>保存课件</source>
        <translation>Save Lesson</translation>
    </message>
    <message>
        <source>找不到课件“%1”，已从最近的课件中去掉。</source>
        <translation>The lesson “%1” cannot be found; it has been taken off the recent lessons.</translation>
    </message>
    <message>
        <source>打开课件…</source>
        <translation>Open Lesson…</translation>
    </message>
    <message>
        <source>保存课件…</source>
        <translation>Save Lesson…</translation>
    </message>
    <message>
        <source>最近的课件</source>
        <translation>Recent Lessons</translation>
    </message>
    <message>
        <source>打印…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>复制图像</source>
        <translation>Copy Picture</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>View</translation>
    </message>
    <message>
        <source>画布适应窗口</source>
        <translation>Fit Canvas to Window</translation>
    </message>
    <message>
        <source>全屏演示</source>
        <translation>Full-Screen Presentation</translation>
    </message>
    <message>
        <source>视图改变时保留图像</source>
        <translation>Keep the Picture When the View Changes</translation>
    </message>
    <message>
        <source>无法打印：打印机没有准备好。</source>
        <translation>Cannot print: the printer is not ready.</translation>
    </message>
    <message>
        <source>打印预览…</source>
        <translation>Print Preview…</translation>
    </message>
    <message>
        <source>“%1”已经存在，要替换它吗？</source>
        <translation>&quot;%1&quot; already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>自动配色</source>
        <translation>Automatic Colours</translation>
    </message>
    <message>
        <source>图例</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>π 刻度</source>
        <translation>Ticks at Multiples of π</translation>
    </message>
    <message>
        <source>图像列表</source>
        <translation>Curves</translation>
    </message>
</context>
<context>
    <name>quelvar::PropertiesWindow</name>
    <message>
        <source>函数性质</source>
        <translation>Properties of the function</translation>
    </message>
    <message>
        <source>标在图上</source>
        <translation>Mark points</translation>
    </message>
</context>
<context>
    <name>quelvar::SaveDialog</name>
    <message>
        <source>保存图像</source>
        <translation>Save the picture</translation>
    </message>
    <message>
        <source>文件名:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>请选择路径:</source>
        <translation>Choose a folder:</translation>
    </message>
    <message>
        <source>保存为:</source>
        <translation>Save as:</translation>
    </message>
    <message>
        <source>确 定 &amp;Y</source>
        <translation>OK (&amp;Y)</translation>
    </message>
    <message>
        <source>取 消 &amp;N</source>
        <translation>Cancel (&amp;N)</translation>
    </message>
    <message>
        <source>请输入文件名!</source>
        <translation>Please type a file name!</translation>
    </message>
    <message>
        <source>图像没有保存：%1</source>
        <translation>The picture was not saved: %1</translation>
    </message>
    <message>
        <source>保存完毕!</source>
        <translation>Saved!</translation>
    </message>
</context>
<context>
    <name>quelvar::TwoPointDialog</name>
    <message>
        <source>定点画线</source>
        <translation>Segment between two points</translation>
    </message>
    <message>
        <source>第一个点:</source>
        <translation>Point 1:</translation>
    </message>
    <message>
        <source>第二个点:</source>
        <translation>Point 2:</translation>
    </message>
    <message>
        <source>确 定 &amp;Y</source>
        <translation>OK (&amp;Y)</translation>
    </message>
    <message>
        <source>取 消 &amp;N</source>
        <translation>Cancel (&amp;N)</translation>
    </message>
</context>
<context>
    <name>quelvar::ValueTableWindow</name>
    <message>
        <source>数值表</source>
        <translation>Table of values</translation>
    </message>
    <message>
        <source>起始 x</source>
        <translation>First x</translation>
    </message>
    <message>
        <source>终止 x</source>
        <translation>Last x</translation>
    </message>
    <message>
        <source>步长</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>当前函数</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>任意函数</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
</context>
</TS>
